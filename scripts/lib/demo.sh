# The demo station: a station home with the demo hotel's file database, and the encoder
# simulator on a pseudo-terminal that the home's workstation setting "COM1 Aygit Yolu" points at.
# Needs ROOT; BUILD_DIR defaults to $ROOT/build.

DEMO_TARGETS="velmora-station encoder-sim velmora-demo-home"

demo_build() {
    local dir="${BUILD_DIR:-$ROOT/build}"
    cmake -S "$ROOT" -B "$dir" -G Ninja >/dev/null
    cmake --build "$dir" --target $DEMO_TARGETS -- -j2
}

demo_bin() {
    echo "${BUILD_DIR:-$ROOT/build}/$1"
}

# demo_prepare_home HOME [DEVICE]: the demo hotel in DB/VELMORA.db, Database.Ini choosing that
# file, DB/dbscript.sql for "Create" (what exists is kept); with DEVICE, COM1 mapped to it.
demo_prepare_home() {
    "$(demo_bin tools/velmora-demo-home/velmora-demo-home)" "$@"
}

# demo_start_simulator [ARGS...]: starts encoder-sim in the background; sets SIM_PID, SIM_IN
# (its command input) and SIM_PATH (its pseudo-terminal).
demo_start_simulator() {
    DEMO_TMP=$(mktemp -d /tmp/velmora-demo.XXXXXX)
    mkfifo "$DEMO_TMP/in" "$DEMO_TMP/out"
    "$(demo_bin tools/encoder-sim/velmora-encoder-sim)" "$@" <"$DEMO_TMP/in" >"$DEMO_TMP/out" &
    SIM_PID=$!
    exec {SIM_IN}>"$DEMO_TMP/in"
    exec {SIM_OUT}<"$DEMO_TMP/out"
    read -r SIM_PATH <&"$SIM_OUT"
    case "$SIM_PATH" in
    /dev/*) ;;
    *) echo "Simülatör başlatılamadı: $SIM_PATH" >&2; return 1 ;;
    esac
}

# demo_sim COMMAND...: one command to the simulator; prints its answer lines, fails on "hata:".
demo_sim() {
    local line
    echo "$*" >&"$SIM_IN"
    while read -r line <&"$SIM_OUT"; do
        case "$line" in
        tamam) return 0 ;;
        hata:*) echo "$line" >&2; return 1 ;;
        *) echo "$line" ;;
        esac
    done
    return 1
}

demo_stop_simulator() {
    [ -n "${SIM_PID:-}" ] || return 0
    echo quit >&"$SIM_IN" 2>/dev/null || true
    sleep 0.2
    kill "$SIM_PID" 2>/dev/null || true
    wait "$SIM_PID" 2>/dev/null || true
    exec {SIM_IN}>&- {SIM_OUT}<&-
    rm -rf "$DEMO_TMP"
    SIM_PID=""
}

# demo_lay_card: a card with a guest key of room 101 in slot 1, slot 2 empty, a copy key of
# room 204 in slot 3 and an older key of room 102 in slot 4, laid on the encoder.
demo_lay_card() {
    local day
    day=$(date -d tomorrow +%d.%m.%Y)
    demo_sim code 305419896 >/dev/null
    demo_sim slot 1 101 1 6 "$day" 12:00 1 >/dev/null
    demo_sim slot 2 empty >/dev/null
    demo_sim slot 3 204 3 17 "$day" 11:40 1,3 >/dev/null
    demo_sim slot 4 102 1 63 01.01.2020 12:00 - >/dev/null
    demo_sim lay >/dev/null
}
