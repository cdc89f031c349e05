#!/usr/bin/env bash
# The title screen in the real window, under a virtual X server, tried as a
# new user would: the window opens on the title, whose letters march on while
# it plays; a key goes to the menu, which then stands still, and the key did
# nothing there (Up and Enter then choose QUIT). Sound is not muted, and the
# sound device cannot be opened: nothing reaches the terminal.
#   title_window_test.sh path/to/kibo
set -euo pipefail
kibo=$(realpath "$1")

if [ "${2:-}" != "--inside-x" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$kibo" --inside-x
fi

# The window system's own libraries keep some memory to the end.
export ASAN_OPTIONS=detect_leaks=0
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "title window test: $*" >&2; exit 1; }

# The window's pixels, without what the image file says about itself.
picture() { import -window "$wid" rgb:- 2>/dev/null | md5sum; }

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
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Up and Enter did not choose QUIT: the key that ended the title acted on the menu"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "QUIT ended kibo with exit code $status"
if [ -s "$work/stderr" ]; then
    echo "title window test: kibo wrote to the terminal:" >&2
    head -5 "$work/stderr" >&2
    exit 1
fi
echo "title window test: passed"
