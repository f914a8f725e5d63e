# A test that hangs (a dialog waiting for a click nobody gives) fails after this many
# seconds instead of blocking the run; a program that needs longer says so with TIMEOUT.
set(VELMORA_TEST_TIMEOUT 120)

# velmora_add_test(NAME SOURCES ... LIBS ... [DATABASE] [GUI] [TIMEOUT seconds])
#   A GoogleTest program run by CTest as one test. DATABASE tests run twice,
#   once per engine (labels sqlite and postgres); the engine reaches the test
#   through VELMORA_TEST_ENGINE. GUI tests run on the offscreen platform.
function(velmora_add_test name)
    cmake_parse_arguments(T "DATABASE;GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT ${VELMORA_TEST_TIMEOUT})
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE velmora_testsupport ${T_LIBS} GTest::gtest GTest::gmock)
    velmora_use_pch(${name} TEST)
    set(env "QT_QPA_PLATFORM=offscreen")
    if(T_DATABASE)
        add_test(NAME ${name}.sqlite COMMAND ${name})
        set_tests_properties(${name}.sqlite PROPERTIES LABELS "sqlite" TIMEOUT ${T_TIMEOUT}
            ENVIRONMENT "${env};VELMORA_TEST_ENGINE=sqlite")
        add_test(NAME ${name}.postgres COMMAND ${name})
        set_tests_properties(${name}.postgres PROPERTIES LABELS "postgres" TIMEOUT ${T_TIMEOUT}
            ENVIRONMENT "${env};VELMORA_TEST_ENGINE=postgres")
    else()
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES LABELS "unit" TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
    endif()
endfunction()

# velmora_add_bench(NAME SOURCES ... LIBS ...)
function(velmora_add_bench name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(bench_${name} ${B_SOURCES})
    target_link_libraries(bench_${name} PRIVATE ${B_LIBS} velmora_bench_support benchmark::benchmark)
endfunction()
