# Compiler settings for every target of this tree (all of them are our own code; Qt,
# GoogleTest and the other libraries come in as system headers and stay quiet).
add_compile_options(-Wall -Wextra)
if(VELMORA_WERROR)
    add_compile_options(-Werror)
endif()

# ccache, when installed, unless the caller already chose a launcher. With precompiled headers
# ccache caches only when told to accept them (it cannot see the macros and __TIME__ inside one).
find_program(VELMORA_CCACHE ccache)
if(VELMORA_CCACHE)
    foreach(lang C CXX)
        if(NOT CMAKE_${lang}_COMPILER_LAUNCHER)
            set(CMAKE_${lang}_COMPILER_LAUNCHER
                ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${VELMORA_CCACHE})
        endif()
    endforeach()
endif()
