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

# The default build keeps line tables only: backtraces still name file and line, while full
# debug information made every object, precompiled header and link several times larger.
# A build for the debugger asks for CMAKE_BUILD_TYPE=Debug.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)

# lld links the test programs about three times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VELMORA_HAS_LLD)
if(VELMORA_HAS_LLD)
    add_link_options(-fuse-ld=lld)
endif()
