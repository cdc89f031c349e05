#!/usr/bin/env bash
# The real window, under a virtual X server: kibo opens its window, shows the
# title screen and the menu, takes keys from the X keyboard and ends with
# exit code 0 on QUIT; a SIGTERM ends it the same way.
#   window_smoke_test.sh path/to/kibo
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
export XDG_STATE_HOME="$work/state"  # recovery copies, if any, stay in the scratch folder

fail() { echo "window smoke test: $*" >&2; exit 1; }

start_kibo() {
    "$kibo" --dir "$work" --mute &
    pid=$!
    wid=$(timeout 30 xdotool search --sync --name '^Kibo$' | head -1) || fail "no window named Kibo appeared"
}

# Waits for the process to end; its exit code in $status.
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

# The picture: more than one colour, and the menu's blue (CGA colour 1).
picture_shows_menu() {
    import -window "$wid" "$work/shot.png" 2>/dev/null || return 1
    local colours
    colours=$(convert "$work/shot.png" -format %c histogram:info:- 2>/dev/null) || return 1
    [ "$(printf '%s\n' "$colours" | grep -c .)" -ge 2 ] && printf '%s\n' "$colours" | grep -qi '#0000AA'
}

start_kibo
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "960x720" ] || fail "the window is $geometry, not 960x720 (3 times 320x240)"
shown=no
for _ in $(seq 50); do
    if picture_shows_menu; then shown=yes; break; fi
    sleep 0.2
done
[ "$shown" = yes ] || fail "the window never showed the menu (a picture with the blue background)"

xdotool windowfocus "$wid" 2>/dev/null || true
sleep 0.2
# A key passes the title screen.
xdotool key space
sleep 0.3
xdotool key Up
sleep 0.3
xdotool key Return
wait_exit "QUIT"
[ "$status" -eq 0 ] || fail "QUIT ended kibo with exit code $status"

start_kibo
sleep 0.5
kill -TERM "$pid"
wait_exit "SIGTERM"
[ "$status" -eq 0 ] || fail "SIGTERM ended kibo with exit code $status"
echo "window smoke test: passed"
