#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The kiosk in the real window, under a virtual X server: with no window
# manager it covers the screen; then with one (openbox), first without the
# kiosk the close request (what the close button sends) and Alt+F4 do end
# kibo, so that the requests below are real; with --kiosk neither the close
# request, Alt+F4, F11 nor Alt+Enter changes anything, the window manager
# cannot take the screen away (Super+D, show the desktop, minimise, leave
# full screen, a window over it), and QUIT ends kibo with 0; with
# `kiosk = true` in the settings file the same, and SIGTERM saves the open
# story and ends it with 0.
#   window_kiosk_test.sh path/to/kibo path/to/window_watch
set -uo pipefail
test_name="window kiosk test"
kibo=$(realpath "$1")
watch=$(realpath "$2")
# shellcheck source=SCRIPTDIR/window_lib.sh
source "$(dirname "$0")/window_lib.sh"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"
screen=1024x768

# menu_shows WHAT: the title is passed and the menu shows (keys sent sooner
# would be taken by the title screen).
menu_shows() { picture_is "$1" menu.png 0000AA; }

# window_manager_done: the window manager has carried out every request sent
# to it so far (it takes them in turn): it has been asked for one more
# desktop, or one fewer, and says so.
window_manager_done() {
    local desktops
    desktops=$(xprop -root _NET_NUMBER_OF_DESKTOPS | awk '{print $NF}')
    local want=$((desktops % 2 + 1))
    wmctrl -n "$want"
    for _ in $(seq 50); do
        [ "$(xprop -root _NET_NUMBER_OF_DESKTOPS | awk '{print $NF}')" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the window manager did not answer"
}

# holds_the_screen WHAT: once the window manager has done what WHAT asked,
# the kiosk comes to stand shown, in full screen, over the whole screen and
# with the focus.
holds_the_screen() {
    window_manager_done
    local map full active
    for _ in $(seq 50); do
        map=$(xwininfo -id "$wid" | sed -n 's/.*Map State: //p')
        full=$(xprop -id "$wid" _NET_WM_STATE)
        active=$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')
        if [ "$map" = IsViewable ] && [[ $full == *_NET_WM_STATE_FULLSCREEN* ]] && [ "$(geometry)" = "$screen" ] &&
            [ "$((active))" = "$((wid))" ]; then
            return 0
        fi
        sleep 0.1
    done
    fail "$1: the kiosk did not come back ($map, $(geometry), $full, the focus on $active)"
}

# still_running WHAT [THERE BACK]: once the window manager has done what
# WHAT asked, kibo is there and still takes keys: it draws the key THERE and
# the key BACK (default Down and Up, on the menu), which come after it.
still_running() {
    window_manager_done
    if ! "$watch" keys "$wid" "${2:-Down}" "${3:-Up}" 2>"$work/keys.log" || ! kill -0 "$pid" 2>/dev/null; then
        kill -0 "$pid" 2>/dev/null || fail "$1 ended kibo in the kiosk"
        fail "after $1: $(cat "$work/keys.log")"
    fi
}

start_x_server "$screen"
headless_shots "screenshot menu.png"
start_kibo --kiosk
geometry_becomes "$screen" "in the kiosk with no window manager"
menu_shows "the menu in the kiosk with no window manager"
press Up ~Return
wait_exit "QUIT"
[ "$status" -eq 0 ] || fail "QUIT ended kibo with $status"

start_window_manager
# Without the kiosk, both requests end kibo as QUIT does.
start_kibo
menu_shows "the menu"
wmctrl -i -c "$wid" || fail "wmctrl could not ask the window to close"
wait_exit "the close request"
[ "$status" -eq 0 ] || fail "the close request ended kibo with $status"
start_kibo
menu_shows "the menu"
press ~alt+F4
wait_exit "Alt+F4"
[ "$status" -eq 0 ] || fail "Alt+F4 ended kibo with $status"

# The kiosk: full screen for good; QUIT is the way out.
start_kibo --kiosk
geometry_becomes "$screen" "in the kiosk"
menu_shows "the menu in the kiosk"
wmctrl -i -c "$wid"
still_running "the close request"
press ~alt+F4
still_running "Alt+F4"
# A window manager that takes the screen away: the kiosk takes it back.
# Super+D (show the desktop) does not even reach it while the kiosk has the
# keyboard; the same asked of it directly, a minimise, full screen taken
# away and a window opened over the kiosk are all undone.
press ~super+d
holds_the_screen "Super+D"
wmctrl -k on
holds_the_screen "showing the desktop"
xdotool windowminimize "$wid"
holds_the_screen "a minimise"
wmctrl -i -r "$wid" -b remove,fullscreen
holds_the_screen "full screen taken away"
xmessage -center "over the kiosk" 2>/dev/null &
over=$!
timeout 10 xdotool search --sync --name '^xmessage$' >/dev/null || fail "no window opened over the kiosk"
holds_the_screen "a window over the kiosk"
kill "$over"
press ~F11
geometry_becomes "$screen" "after F11"
press ~alt+Return
geometry_becomes "$screen" "after Alt+Enter"
press Up ~Return
wait_exit "QUIT"
[ "$status" -eq 0 ] || fail "QUIT ended kibo in the kiosk with $status"

# The kiosk from the settings file; SIGTERM keeps the story typed.
mkdir -p "$XDG_CONFIG_HOME/kibo"
printf '# the classroom\nkiosk = true\n' > "$XDG_CONFIG_HOME/kibo/kibo.conf"
start_kibo 2>"$work/stderr"
geometry_becomes "$screen" "with kiosk = true"
menu_shows "the menu with kiosk = true"
press Down Return Return f o x Return r u n
wmctrl -i -c "$wid"
still_running "the close request in the editor" Left Right
kill -TERM "$pid"
wait_exit "SIGTERM"
[ "$status" -eq 0 ] || fail "SIGTERM ended kibo in the kiosk with $status"
[ "$(cat "$work/stories/FOX.KBO" 2>/dev/null)" = "run" ] ||
    fail "SIGTERM did not save the story: $(ls "$work/stories"; cat "$work/stderr")"
echo "$test_name: passed"
