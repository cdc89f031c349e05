#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SIGTERM while the child writes, in the real window under a virtual X
# server: the story typed in the editor is saved, as when the computer shuts
# down, and kibo ends with exit code 0.
#   stop_signal_test.sh path/to/kibo path/to/window_watch
set -uo pipefail
test_name="stop signal test"
kibo=$(realpath "$1")
watch=$(realpath "$2")
# shellcheck source=SCRIPTDIR/../host/window_lib.sh
source "$(dirname "$0")/../host/window_lib.sh"

start_x_server 1280x1024
headless_shots "screenshot menu.png"
start_kibo 2>"$work/stderr.txt"
picture_is "the menu" menu.png 0000AA
# Each key once the window has drawn what the last one did: each screen
# waits for the last key's release.
press Down Return Return f o x Return R u n space f o x

kill -TERM "$pid"
wait_exit "SIGTERM"
[ "$status" -eq 0 ] || fail "SIGTERM ended kibo with exit code $status: $(cat "$work/stderr.txt")"
[ -f "$work/stories/FOX.KBO" ] || fail "no story saved: $(ls -A "$work/stories") $(cat "$work/stderr.txt")"
story=$(cat "$work/stories/FOX.KBO")
[ "$story" = "Run fox" ] || fail "the story saved is \"$story\", not \"Run fox\""
[ ! -d "$work/state/kibo/recovered" ] || fail "a recovery copy was kept of a story that could be saved"
echo "$test_name: passed"
