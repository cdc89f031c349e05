#!/usr/bin/env bash
# The kiosk, in the real window under a virtual X server with a window
# manager (openbox): first, without it, the close request (what the close
# button sends) and Alt+F4 do end kibo, so that the requests below are real;
# with --kiosk the window fills the screen and neither the close request,
# Alt+F4, F11 nor Alt+Enter changes anything, and QUIT ends kibo with 0; with
# `kiosk = true` in the settings file the same, and SIGTERM saves the open
# story and ends it with 0.
#   kiosk_window_test.sh path/to/kibo
set -uo pipefail
kibo=$(realpath "$1")
screen=1024x768

if [ "${2:-}" != "--inside-x" ]; then
    exec xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$kibo" --inside-x
fi

# The window system's own libraries keep some memory to the end; the leak
# checks of our code are in the unit tests.
export ASAN_OPTIONS=detect_leaks=0
work=$(mktemp -d)
pid=
wm_pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
mkdir -p "$HOME" "$work/stories"

fail() { echo "kiosk window test: $*" >&2; exit 1; }

openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "openbox did not start"

# start_kibo ARGS...: sets pid and wid; the window has the keyboard.
start_kibo() {
    "$kibo" --dir "$work/stories" --mute "$@" 2>>"$work/stderr" &
    pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
    [ -n "$wid" ] || fail "no window appeared for kibo $*"
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid" 2>/dev/null || true
    sleep 0.5
}

press() {
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.3
    done
}

geometry() { xdotool getwindowgeometry "$wid" 2>/dev/null | sed -n 's/.*Geometry: //p'; }

# Waits for kibo to end; its exit code in $status.
wait_exit() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "kibo did not end within 10 s after $1"
    status=0
    wait "$pid" || status=$?
    pid=
}

# still_running WHAT: kibo is there a while after WHAT.
still_running() {
    sleep 1.5
    kill -0 "$pid" 2>/dev/null || fail "$1 ended kibo in the kiosk"
}

full_screen() {
    for _ in $(seq 50); do
        [ "$(geometry)" = "$screen" ] && return 0
        sleep 0.1
    done
    fail "$1: the window is $(geometry), not the whole screen ($screen)"
}

# Without the kiosk, both requests end kibo as QUIT does.
start_kibo
press space
wmctrl -i -c "$wid" || fail "wmctrl could not ask the window to close"
wait_exit "the close request"
[ "$status" -eq 0 ] || fail "the close request ended kibo with $status"
start_kibo
press space alt+F4
wait_exit "Alt+F4"
[ "$status" -eq 0 ] || fail "Alt+F4 ended kibo with $status"

# The kiosk: full screen for good; QUIT is the way out.
start_kibo --kiosk
full_screen "at the start"
press space
wmctrl -i -c "$wid"
still_running "the close request"
press alt+F4
still_running "Alt+F4"
press F11
full_screen "after F11"
press alt+Return
full_screen "after Alt+Enter"
press Up Return
wait_exit "QUIT"
[ "$status" -eq 0 ] || fail "QUIT ended kibo in the kiosk with $status"

# The kiosk from the settings file; SIGTERM keeps the story typed.
mkdir -p "$XDG_CONFIG_HOME/kibo"
printf '# the classroom\nkiosk = true\n' > "$XDG_CONFIG_HOME/kibo/kibo.conf"
start_kibo
full_screen "with kiosk = true"
press space Down Return Return f o x Return r u n
wmctrl -i -c "$wid"
still_running "the close request in the editor"
kill -TERM "$pid"
wait_exit "SIGTERM"
[ "$status" -eq 0 ] || fail "SIGTERM ended kibo in the kiosk with $status"
[ "$(cat "$work/stories/FOX.KBO" 2>/dev/null)" = "run" ] ||
    fail "SIGTERM did not save the story: $(ls "$work/stories"; cat "$work/stderr")"
echo "kiosk window test: passed"
