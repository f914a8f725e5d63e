#!/usr/bin/env bash
# Starts the encoder simulator and drives it with velmora-encoder as a technician would:
# version, a written key read back, refused input and the exit codes.
set -euo pipefail
simulator=$1
tool=$2

coproc SIM { "$simulator" --no-window; }
sim_in=${SIM[1]}
sim_out=${SIM[0]}
trap 'echo quit >&"$sim_in" 2>/dev/null || true; wait' EXIT
read -r -t 10 path <&"$sim_out"

fail() { echo "FAIL: $*" >&2; exit 1; }
say() {
    echo "$1" >&"$sim_in"
    read -r -t 10 answer <&"$sim_out"
    [ "$answer" = tamam ] || fail "simulator answered '$answer' to '$1'"
}
expect_exit() {
    local want=$1; shift
    local got=0
    "$tool" --port "$path" "$@" >/dev/null 2>&1 || got=$?
    [ "$got" = "$want" ] || fail "'$*' exited $got, expected $want"
}

out=$("$tool" --port "$path" version)
[ "$out" = "TIRIS 1.0" ] || fail "version printed '$out'"
say "version LEGIC 3 7"
out=$("$tool" --port "$path" version)
[ "$out" = "LEGIC 3.7" ] || fail "version printed '$out'"

expect_exit 1 poll
say lay
expect_exit 0 poll
"$tool" --port "$path" write 4 --room 101 --key 5 --production 3 --checkout "15.07.2025 13:45" --options 1,3 >/dev/null
out=$("$tool" --port "$path" read 4)
[ "$out" = "Sayfa 4: Misafir odası 101/5  Ayrılış Tarihi: 15/7 13:40 Ür. No: 3
Ayrılış: 15.07.2025 13:40  Seçenekler: 1,3" ] || fail "read printed '$out'"

# --verify reads the slot back: a clean write passes, a spoiled one names the field and exits 4.
out=$("$tool" --port "$path" write 2 --room 101 --key 1 --production 7 --checkout "15.07.2025 12:00" --verify)
[ "$out" = "Sayfa 2 yazıldı ve doğrulandı: Misafir odası 101/1  Ayrılış Tarihi: 15/7 12:00 Ür. No: 7" ] ||
    fail "verified write printed '$out'"
say "fault corrupt-write 1"
got=0
err=$("$tool" --port "$path" write 2 --room 101 --key 1 --production 7 --checkout "15.07.2025 12:00" --verify 2>&1 >/dev/null) || got=$?
[ "$got" = 4 ] || fail "a spoiled verified write exited $got, expected 4"
case "$err" in *"Oda No: yazılan 101, okunan 100"*) ;; *) fail "a spoiled verified write said '$err'" ;; esac

expect_exit 3 write 1 --room 101 --key 64 --checkout "15.07.2025 13:45"
expect_exit 3 write 1 --room 65536 --key 1 --checkout "15.07.2025 13:45"
expect_exit 3 write 1 --room 101 --key 1 --checkout "15.07.10000 13:45"
echo card >&"$sim_in"
read -r -t 10 state <&"$sim_out"
read -r -t 10 code <&"$sim_out"
read -r -t 10 slot1 <&"$sim_out"
for _ in 1 2 3 4; do read -r -t 10 _ <&"$sim_out"; done
[ "$slot1" = "slot 1 empty" ] || fail "a refused write reached the card: $slot1"

expect_exit 0 erase 4
expect_exit 1 read 4
say "fault no-reply"
expect_exit 2 project-code
expect_exit 3 --port /dev/ttyVELMORA-NONE version
echo "velmora-encoder against the simulator: all checks passed"
