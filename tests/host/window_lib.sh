# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the window tests share: sourced by them, not run. It makes the test's
# own folder, $work, and at the exit stops what the test started and removes
# the folder.
#
# The test sets, before it sources this:
#   test_name  its name in messages (required)
#   kibo       the program start_kibo and headless_shots run
#   watch      window_watch, which start_kibo, picture_is and press run
# and reads what these functions leave:
#   work       the test's own folder
#   pid, wid   the program start_kibo started and its window
#   status     that program's exit code, once wait_exit has seen it end
#
# Each test has a virtual X server of its own, on a display number the
# server picks itself (-displayfd), so that tests running side by side never
# race for one.

: "${test_name:?set test_name before sourcing window_lib.sh}"
kibo=${kibo:-}
watch=${watch:-}

# The window system's own libraries keep some memory to the end; the leak
# checks of our code are in the unit tests.
export ASAN_OPTIONS=detect_leaks=0
work=$(mktemp -d)
# Recovery copies, if any, stay in the test's own folder.
export XDG_STATE_HOME="$work/state"
pid=
wid=
status=
x_pid=
wm_pid=

fail() { echo "$test_name: $*" >&2; exit 1; }

# Safe under `set -e` too: a process that has already ended stops nothing.
stop_all() {
    local p
    for p in "$pid" "$wm_pid" "$x_pid"; do
        [ -z "$p" ] || kill "$p" 2>/dev/null || true
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop_all EXIT

# start_x_server WIDTHxHEIGHT
start_x_server() {
    Xvfb -displayfd 3 -noreset -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    x_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "no X server: $(cat "$work/xvfb.log")"
    DISPLAY=":$(head -1 "$work/display")"
    export DISPLAY
}

# A small window manager (openbox) on the display, once it says it runs.
start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "openbox did not start"
}

# headless_shots SCRIPT: runs the script headless in a folder of its own; its
# screenshots land in $work/shots.
headless_shots() {
    mkdir -p "$work/shots" "$work/headless"
    # A key first passes the title screen.
    printf 'key Space\nwait 5\n%s\n' "$1" > "$work/shots.script"
    [ -n "$kibo" ] || fail "headless_shots: the test set no kibo"
    (cd "$work/shots" && "$kibo" --headless --script "$work/shots.script" --dir "$work/headless" >/dev/null) ||
        fail "the headless run for the screenshots failed"
}

# start_kibo ARGS...: the window on the story folder $work/stories; sets pid and wid.
start_kibo() {
    [ -n "$kibo" ] || fail "start_kibo: the test set no kibo"
    mkdir -p "$work/stories"
    "$kibo" --dir "$work/stories" --mute "$@" &
    pid=$!
    wid=$(timeout 30 xdotool search --sync --name '^Kibo$' | head -1) || fail "no window named Kibo appeared"
    "$watch" shown "$wid" 2>"$work/shown.log" || fail "$(cat "$work/shown.log")"
    xdotool windowfocus "$wid" 2>/dev/null || true
    # A key passes the title screen, as a child's first key does.
    xdotool key space
}

geometry() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }
position() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p'; }

# geometry_becomes WxH WHAT
geometry_becomes() {
    for _ in $(seq 50); do
        [ "$(geometry)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$2: the window is $(geometry), not $1"
}

# picture_is WHAT SHOT BORDER [--centres]: the window comes to show the
# headless screenshot SHOT (in $work/shots) scaled as the window scales it,
# in a border of colour BORDER (RRGGBB). The window's picture is taken again
# each time the window has drawn (window_watch), for at most 10 s.
picture_is() {
    local what=$1 shot=$2 border=$3
    shift 3
    [ -n "$watch" ] || fail "picture_is: the test set no watch"
    convert "$work/shots/$shot" -depth 8 "$work/want.ppm" || fail "cannot read the screenshot $shot"
    local kept="/tmp/$test_name-$shot-window.ppm"
    "$watch" picture "$wid" "$work/want.ppm" "$border" "$@" --keep "$kept" 2>"$work/check.log" ||
        fail "$what: the window ($(geometry)) does not show $shot: $(cat "$work/check.log") (kept in $kept)"
}

# press KEY...: one key at a time, as a person presses them: each once the
# window has drawn what the one before did. A key written ~KEY draws nothing
# (a dead key, a key the screen ignores, a key that ends kibo): it is not
# waited for, and what follows it on the same screen comes after it in turn.
press() {
    "$watch" keys "$wid" "$@" 2>"$work/keys.log" || fail "pressing $*: $(cat "$work/keys.log")"
}

# Waits for kibo to end; its exit code in $status, which the test reads.
# shellcheck disable=SC2034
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
