#!/usr/bin/env bash
# SIGTERM while the child writes, in the real window under a virtual X
# server: the story typed in the editor is saved, as when the computer shuts
# down, and kibo ends with exit code 0.
#   stop_signal_test.sh path/to/kibo
set -euo pipefail
kibo=$(realpath "$1")

if [ "${2:-}" != "--inside-x" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$kibo" --inside-x
fi

# The window system's own libraries keep some memory to the end; the leak
# checks of our code are in the unit tests.
export ASAN_OPTIONS=detect_leaks=0
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_STATE_HOME="$work/state"

fail() { echo "stop signal test: $*" >&2; exit 1; }

mkdir "$work/stories"
"$kibo" --dir "$work/stories" --mute 2>"$work/stderr.txt" &
pid=$!
wid=$(timeout 30 xdotool search --sync --name '^Kibo$' | head -1) || fail "no window named Kibo appeared"
xdotool windowfocus "$wid" 2>/dev/null || true
sleep 1
# Each key waits for the screen before it: the title screen takes a key only
# once it has played a moment, and each screen waits for the last key's release.
for keys in space Down Return Return; do
    xdotool key "$keys"
    sleep 0.5
done
xdotool type --delay 100 fox
sleep 0.3
xdotool key Return
sleep 0.8
xdotool type --delay 100 "Run fox"
sleep 0.8

kill -TERM "$pid"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "kibo did not end within 10 s after SIGTERM"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "SIGTERM ended kibo with exit code $status: $(cat "$work/stderr.txt")"
[ -f "$work/stories/FOX.KBO" ] || fail "no story saved: $(ls -A "$work/stories") $(cat "$work/stderr.txt")"
story=$(cat "$work/stories/FOX.KBO")
[ "$story" = "Run fox" ] || fail "the story saved is \"$story\", not \"Run fox\""
[ ! -d "$work/state/kibo/recovered" ] || fail "a recovery copy was kept of a story that could be saved"
echo "stop signal test: passed"
