#!/usr/bin/env bash
# SIGTERM while the child writes, in the real window under a virtual X
# server: the story typed in the editor is saved, as when the computer shuts
# down, and kibo ends with exit code 0.
#   stop_signal_test.sh path/to/kibo
set -uo pipefail
test_name="stop signal test"
kibo=$(realpath "$1")
# shellcheck source=SCRIPTDIR/../host/window_lib.sh
source "$(dirname "$0")/../host/window_lib.sh"

start_x_server 1280x1024
start_kibo 2>"$work/stderr.txt"
sleep 0.5
# Each key waits for the screen before it: each screen waits for the last
# key's release.
press Down Return Return
xdotool type --delay 100 fox
press Return
sleep 0.5
xdotool type --delay 100 "Run fox"
sleep 0.8

kill -TERM "$pid"
wait_exit "SIGTERM"
[ "$status" -eq 0 ] || fail "SIGTERM ended kibo with exit code $status: $(cat "$work/stderr.txt")"
[ -f "$work/stories/FOX.KBO" ] || fail "no story saved: $(ls -A "$work/stories") $(cat "$work/stderr.txt")"
story=$(cat "$work/stories/FOX.KBO")
[ "$story" = "Run fox" ] || fail "the story saved is \"$story\", not \"Run fox\""
[ ! -d "$work/state/kibo/recovered" ] || fail "a recovery copy was kept of a story that could be saved"
echo "$test_name: passed"
