# The libraries, programs and tests built once more with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/, or $ASAN_BUILD_DIR), and the tests run there on
# SQLite; the PostgreSQL tests run in the plain build only. Any report fails its test. Needs ROOT.
ASAN_BUILD_DIR=${ASAN_BUILD_DIR:-$ROOT/build-asan}

# What every sanitized program is run with: leaks of Qt's own are suppressed (lsan.supp says
# which and why), a report of UndefinedBehaviorSanitizer shows where it came from.
sanitizer_environment() {
    export LSAN_OPTIONS="suppressions=$ROOT/scripts/lib/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}

# sanitized_check [ctest arguments]: builds (warnings as errors as werror_option says) and runs
# the tests.
sanitized_check() {
    BUILD_DIR=$ASAN_BUILD_DIR build_tree -DVELMORA_SANITIZE=ON $(werror_option)
    (
        sanitizer_environment
        cd "$ASAN_BUILD_DIR"
        ctest --output-on-failure --no-tests=error -j "$(nproc)" -LE postgres "$@"
    )
}
