# Builds that look for faults, each in a build folder of its own:
#   -DVELMORA_SANITIZE=ON  every target with AddressSanitizer and UndefinedBehaviorSanitizer; the
#                          first report ends the program with an error (build-asan/, scripts/check).
#   -DVELMORA_FUZZ=ON      the same with clang, the code instrumented for libFuzzer, and the fuzz
#                          programs of fuzz/ (build-fuzz/, scripts/fuzz).
option(VELMORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELMORA_FUZZ "Build the libFuzzer programs of fuzz/ (clang only)" OFF)

if(VELMORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VELMORA_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    set(VELMORA_SANITIZE ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(VELMORA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# velmora_add_fuzz(NAME SOURCES ... LIBS ...): the fuzz program fuzz_NAME; its seeds lie in the
# folder's seeds/. The target fuzz_programs builds them all.
if(VELMORA_FUZZ AND NOT TARGET fuzz_programs)
    add_custom_target(fuzz_programs)
endif()
function(velmora_add_fuzz name)
    cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(fuzz_${name} ${F_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS} velmora_fuzz_support)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_programs fuzz_${name})
endfunction()
