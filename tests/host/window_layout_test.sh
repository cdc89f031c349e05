#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's picture as the window changes, under a virtual X server: made
# larger and smaller, full screen and back with no window manager at all and
# with one (openbox), and the border in the colour of each colour scheme.
# Each time the window must show what the headless host draws, scaled as the
# window scales it, for the size the window really has.
#   window_layout_test.sh path/to/kibo path/to/window_watch
set -uo pipefail
test_name="window layout test"
kibo=$(realpath "$1")
watch=$(realpath "$2")
# shellcheck source=SCRIPTDIR/window_lib.sh
source "$(dirname "$0")/window_lib.sh"

start_x_server 1280x1024
headless_shots "screenshot menu.png
key Down Enter Enter
type cat
key Enter
screenshot big-scheme0.png
key F2
screenshot big-scheme1.png
key F2
screenshot big-scheme2.png
key F3
screenshot little-scheme2.png"

# No window manager: nothing but kibo and the X server.
start_kibo
geometry_becomes 960x720 "at the start"
picture_is "the menu" menu.png 0000AA

xdotool windowsize "$wid" 700 500
geometry_becomes 700x500 "resized"
picture_is "the menu in a 700x500 window" menu.png 0000AA
xdotool windowsize "$wid" 200 150
geometry_becomes 200x150 "made smaller than the smallest window"
picture_is "the menu in a 200x150 window" menu.png 0000AA
xdotool windowsize "$wid" 960 720
geometry_becomes 960x720 "resized back"

press F11
geometry_becomes 1280x1024 "full screen with no window manager"
[ "$(position)" = "0,0" ] || fail "full screen with no window manager: the window stands at $(position)"
picture_is "the menu in full screen with no window manager" menu.png 0000AA
press F11
geometry_becomes 960x720 "back from full screen with no window manager"
picture_is "the menu back from full screen" menu.png 0000AA

# The border is the colour select's: each scheme's background.
press Down Return Return
xdotool type cat
press Return
picture_is "the BIG editor, colour scheme 0" big-scheme0.png 0000AA
press F2
picture_is "the BIG editor, colour scheme 1" big-scheme1.png 000000
press F2
picture_is "the BIG editor, colour scheme 2" big-scheme2.png AA0000
press F3
picture_is "the LITTLE editor, colour scheme 2" little-scheme2.png AA0000
kill -TERM "$pid"
wait_exit "SIGTERM"
[ -f "$work/stories/CAT.KBO" ] || fail "the story was not saved at the end"

# With a window manager, which looks after full screen and the smallest size.
start_window_manager
start_kibo
geometry_becomes 960x720 "at the start, with a window manager"
press F11
geometry_becomes 1280x1024 "full screen with a window manager"
picture_is "the menu in full screen with a window manager" menu.png 0000AA
press alt+Return
geometry_becomes 960x720 "back from full screen with a window manager"
picture_is "the menu back from full screen with a window manager" menu.png 0000AA
xdotool windowsize "$wid" 100 100
sleep 0.5
size=$(geometry)
[ "${size%x*}" -ge 320 ] && [ "${size#*x}" -ge 240 ] || fail "the window manager let the window shrink to $size"
picture_is "the menu in the smallest window" menu.png 0000AA
kill -TERM "$pid"
wait_exit "SIGTERM with a window manager"
[ "$status" -eq 0 ] || fail "SIGTERM ended kibo with exit code $status"

# Started full screen, with the window manager and without.
start_kibo --fullscreen
geometry_becomes 1280x1024 "started full screen with a window manager"
picture_is "the menu, started full screen with a window manager" menu.png 0000AA
kill -TERM "$pid"
wait_exit "SIGTERM"
kill "$wm_pid"
wait "$wm_pid" 2>/dev/null
wm_pid=
start_kibo --fullscreen
geometry_becomes 1280x1024 "started full screen with no window manager"
picture_is "the menu, started full screen with no window manager" menu.png 0000AA
press F11
geometry_becomes 960x720 "back from starting full screen with no window manager"
picture_is "the menu back from starting full screen" menu.png 0000AA
echo "$test_name: passed"
