# The fuzz programs of fuzz/ (one folder each, with its seeds) in their clang build folder,
# build-fuzz/ or $FUZZ_BUILD_DIR. Needs ROOT.
FUZZ_BUILD_DIR=${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}

fuzz_names() {
    local seeds
    for seeds in "$ROOT"/fuzz/*/seeds; do
        basename "$(dirname "$seeds")"
    done
}

# Configures the clang build (extra arguments go to the configure step) and builds the programs
# and what they use, quietly unless it fails.
fuzz_build() {
    mkdir -p "$FUZZ_BUILD_DIR"
    if ! { cmake -S "$ROOT" -B "$FUZZ_BUILD_DIR" -G Ninja -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF -DVELMORA_FUZZ=ON "$@" &&
        cmake --build "$FUZZ_BUILD_DIR" --target fuzz_programs; } >"$FUZZ_BUILD_DIR/build.log" 2>&1; then
        grep -E -A5 "error|FAILED" "$FUZZ_BUILD_DIR/build.log" | head -60 >&2
        echo "the fuzz build failed: $FUZZ_BUILD_DIR/build.log" >&2
        return 1
    fi
}

# fuzz_run NAME SECONDS: runs one program from its seeds and the corpus it grew before (kept in
# the build folder, the seeds stay as they are). Prints one line of figures; a crash, a hang
# (10 s on one input) or a sanitizer report fails, with the end of the log and the input kept.
# With FUZZ_REPEATABLE=1 (the check) it starts from the seeds alone with a fixed random seed, so
# a run tries the same inputs in the same order on every clone of the same tree.
fuzz_run() {
    local name=$1 seconds=$2
    local program="$FUZZ_BUILD_DIR/fuzz/$name/fuzz_$name"
    local corpus="$FUZZ_BUILD_DIR/corpus/$name" crashes="$FUZZ_BUILD_DIR/crashes" log="$FUZZ_BUILD_DIR/logs/$name.log"
    [ -x "$program" ] || { echo "no fuzz program $name (scripts/fuzz lists them)" >&2; return 2; }
    local -a repeatable=()
    if [ "${FUZZ_REPEATABLE:-0}" = 1 ]; then
        corpus="$FUZZ_BUILD_DIR/corpus-check/$name"
        rm -rf "$corpus"
        repeatable=(-seed=1)
    fi
    mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
    local status=0
    # The programs that read files write them in a temporary folder: in memory where there is one,
    # as a disk's flushes would take most of the time.
    [ -w /dev/shm ] && local -x TMPDIR=/dev/shm
    LSAN_OPTIONS="suppressions=$ROOT/scripts/lib/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS=print_stacktrace=1 \
        "$program" "${repeatable[@]}" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$crashes/$name-" "$corpus" "$ROOT/fuzz/$name/seeds" >"$log" 2>&1 || status=$?
    local runs time
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
    if [ "$status" = 0 ]; then
        echo "fuzz $name: ${runs:-?} executions in ${time:-?} s, 0 crashes"
        return 0
    fi
    echo "fuzz $name: FAILED after ${runs:-?} executions (exit $status); log: $log" >&2
    tail -40 "$log" >&2
    return 1
}
