#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The title screen in the real window, under a virtual X server, tried as a
# new user would: the window opens on the title, whose letters march on while
# it plays; a key goes to the menu, which then stands still, and the key did
# nothing there (Up and Enter then choose QUIT). Sound is not muted, and the
# sound device cannot be opened: nothing reaches the terminal.
#   title_window_test.sh path/to/kibo
set -euo pipefail
test_name="title window test"
kibo=$(realpath "$1")
# shellcheck source=SCRIPTDIR/../host/window_lib.sh
source "$(dirname "$0")/../host/window_lib.sh"

# The window's pixels, without what the image file says about itself.
picture() { import -window "$wid" rgb:- 2>/dev/null | md5sum; }

start_x_server 1280x1024
# A sound driver that is there and a device that is not: the way to a
# missing sound device on any machine.
SDL_AUDIODRIVER=alsa AUDIODEV=kibo-no-such-device "$kibo" --dir "$work" 2>"$work/stderr" &
pid=$!
wid=$(timeout 30 xdotool search --sync --name '^Kibo$' | head -1) || fail "no window named Kibo appeared"
sleep 1
first=$(picture)
moved=no
for _ in $(seq 20); do
    sleep 0.25
    if [ "$(picture)" != "$first" ]; then moved=yes; break; fi
done
[ "$moved" = yes ] || fail "the title screen stood still for 5 seconds"

xdotool windowfocus "$wid" 2>/dev/null || true
sleep 0.2
xdotool key space
sleep 0.5
menu=$(picture)
sleep 1.5
[ "$(picture)" = "$menu" ] || fail "the screen still changes after the key: the title did not end"

xdotool key Up
sleep 0.3
xdotool key Return
wait_exit "Up and Enter (no QUIT: the key that ended the title acted on the menu)"
[ "$status" -eq 0 ] || fail "QUIT ended kibo with exit code $status"
if [ -s "$work/stderr" ]; then
    echo "title window test: kibo wrote to the terminal:" >&2
    head -5 "$work/stderr" >&2
    exit 1
fi
echo "title window test: passed"
