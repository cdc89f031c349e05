#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the window tells the desktop, under a virtual X server and a private
# session bus (dbus-run-session): the window has the program's icon; after a
# print, a notice reaches the session's notification service (a private one,
# notification_service.py) with the PDF's name and folder and an action
# that opens it, the same line is on standard error, and the paper is the
# computer's (the papersize file); with no service, or no bus, only the line.
# A fault at the start is shown in a message box in the build's language
# when the launcher says the desktop's menu started it (--from-desktop), and
# only on standard error otherwise.
#   window_desktop_test.sh path/to/kibo path/to/kibo_es ICON.png path/to/window_watch
set -uo pipefail
if [ -z "${KIBO_PRIVATE_BUS:-}" ]; then
    # (dbus-daemon says it cannot raise its file limit when not allowed to: harmless)
    KIBO_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
test_name="window desktop test"
kibo=$(realpath "$1")
kibo_es=$(realpath "$2")
icon_png=$(realpath "$3")
watch=$(realpath "$4")
here=$(dirname "$(realpath "$0")")
# shellcheck source=SCRIPTDIR/window_lib.sh
source "$here/window_lib.sh"
service_pid=
trap '[ -z "$service_pid" ] || kill "$service_pid" 2>/dev/null; stop_all' EXIT

start_x_server 1280x1024
# The child's screen once the print is done, as the headless host draws it.
mkdir -p "$work/headless"
printf 'A CAT' > "$work/headless/CAT.KBO"
headless_shots "$(printf 'screenshot menu.png\nkey Down Down Down Enter\nkey Enter\nkey Enter\nwait 20\nscreenshot printed.png')"

# The desktop's viewer, as the notice's action starts it: it notes the file.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
# The computer's paper: A4, where the test's own papersize file says so.
printf 'a4\n' > "$work/papersize"
export PAPERCONF="$work/papersize"
unset PAPERSIZE

# start_service [ACTION]: the private notification service, logging to
# $work/notices; by Debian's python, which the python3-dbus and python3-gi
# packages are for.
start_service() {
    rm -f "$work/ready"
    /usr/bin/python3 "$here/notification_service.py" "$work/notices" "$work/ready" "$@" 2>"$work/service.log" &
    service_pid=$!
    for _ in $(seq 100); do
        [ -e "$work/ready" ] && return 0
        sleep 0.1
    done
    fail "the notification service did not start: $(cat "$work/service.log")"
}

# print_cat PRINTS: a window on a story folder with CAT.KBO, which PRINT
# prints (BIG) into PRINTS; kibo's standard error in $work/stderr.
print_cat() {
    rm -rf "$work/stories" "$1"
    mkdir -p "$work/stories" "$1"
    printf 'A CAT' > "$work/stories/CAT.KBO"
    start_kibo --printer "pdf:$1" 2>"$work/stderr"
    picture_is "the menu" menu.png 0000AA
    press Down Down Down Return Return Return
}

# pdf_in FOLDER: waits for the one PDF there; its path in $pdf.
pdf_in() {
    pdf=
    for _ in $(seq 100); do
        pdf=$(find "$1" -name 'kibo-*.pdf' | head -1)
        [ -n "$pdf" ] && return 0
        sleep 0.1
    done
    fail "no print in $1: $(cat "$work/stderr")"
}

# stderr_says LINE: kibo's standard error comes to hold LINE.
stderr_says() {
    for _ in $(seq 50); do
        grep -qxF -- "$1" "$work/stderr" && return 0
        sleep 0.1
    done
    fail "standard error does not say '$1': $(cat "$work/stderr")"
}

stop_kibo() {
    kill -TERM "$pid"
    wait_exit "SIGTERM"
    [ "$status" -eq 0 ] || fail "SIGTERM ended kibo with $status"
}

# --- The icon: the launcher's, as the build drew it at 64x64.
mkdir -p "$work/stories"
start_kibo
xprop -id "$wid" -notype 32c _NET_WM_ICON > "$work/icon.txt" 2>&1 || fail "no _NET_WM_ICON on the window"
python3 - "$work/icon.txt" "$icon_png" <<'PY' || fail "the window's icon is not the program's"
import subprocess, sys
values = [int(v) for v in open(sys.argv[1]).read().split("=", 1)[1].replace(",", " ").split()]
want = subprocess.run(["convert", sys.argv[2], "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
if values[:2] != [64, 64] or len(values) != 2 + 64 * 64:
    sys.exit(f"the icon is {values[:2]}, {len(values) - 2} pixels")
for i, argb in enumerate(values[2:]):
    r, g, b, a = want[4 * i:4 * i + 4]
    got = [(argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24]
    # Colours under a thin alpha lose a little through cairo's premultiplied pixels.
    if a == 0 and got[3] == 0:
        continue
    if any(abs(x - y) > (2 if a > 128 else 8) for x, y in zip(got, [r, g, b, a])):
        sys.exit(f"pixel {i}: {got}, not {[r, g, b, a]}")
PY
stop_kibo

# --- A print with a notification service: the notice, its action, the line, the paper.
start_service open
prints="$work/prints & copies"
print_cat "$prints"
pdf_in "$prints"
stderr_says "kibo: printed 1 page: $pdf"
for _ in $(seq 50); do
    [ -s "$work/notices" ] && [ -s "$work/opened" ] && break
    sleep 0.1
done
python3 - "$work/notices" "$pdf" <<'PY' || fail "not the notice of the print: $(cat "$work/notices" 2>/dev/null)"
import json, os, sys
notices = [json.loads(line) for line in open(sys.argv[1])]
pdf = sys.argv[2]
if len(notices) != 1:
    sys.exit(f"{len(notices)} notices")
n = notices[0]
folder = os.path.dirname(pdf).replace("&", "&amp;")
want = {"app_name": "kibo", "icon": "kibo", "summary": "Kibo printed a story",
        "body": f"{os.path.basename(pdf)}, 1 page, in {folder}"}
for key, value in want.items():
    if n[key] != value:
        sys.exit(f"{key} is {n[key]!r}, not {value!r}")
if n["actions"] != ["default", "Open", "open", "Open"]:
    sys.exit(f"the actions are {n['actions']}")
if n["hints"].get("desktop-entry") != "kibo":
    sys.exit(f"the hints are {n['hints']}")
PY
[ "$(cat "$work/opened" 2>/dev/null)" = "$pdf" ] || fail "the notice's action opened '$(cat "$work/opened" 2>/dev/null)', not $pdf"
info=$(pdfinfo "$pdf")
grep -q "^Page size: *595.* x 841.* pts (A4)" <<< "$info" || fail "not printed on the computer's A4: $(grep 'Page size' <<< "$info")"
picture_is "the child's screen after the print" printed.png 0000AA
stop_kibo
kill "$service_pid"
wait "$service_pid" 2>/dev/null
service_pid=

# --- No notification service on the bus: the line only, and no wait at the end.
print_cat "$work/prints"
pdf_in "$work/prints"
stderr_says "kibo: printed 1 page: $pdf"
stop_kibo
# --- No session bus at all: none is started for a notice.
(
    unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
    print_cat "$work/prints"
    pdf_in "$work/prints"
    stderr_says "kibo: printed 1 page: $pdf"
    stop_kibo
) || exit 1

# --- A fault at the start: a box in the build's language from the menu, else only the line.
mkdir -p "$work/config/kibo"
printf 'scale = 0\n' > "$work/config/kibo/kibo.conf"
# box_shows PROGRAM TITLE LINE: started as the launcher starts it, the
# program shows the fault in a box titled TITLE, says LINE on standard
# error, and ends with 2 once the box is closed.
box_shows() {
    XDG_CONFIG_HOME="$work/config" "$1" --from-desktop 2>"$work/stderr" &
    pid=$!
    local box
    # SDL names the box in UTF-8, which xdotool's search does not read.
    box=
    for _ in $(seq 100); do
        box=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"$2\": .*/\1/p" | head -1)
        [ -n "$box" ] && break
        sleep 0.2
    done
    [ -n "$box" ] || fail "$1: no box titled '$2': $(xwininfo -root -tree; cat "$work/stderr")"
    grep -qxF -- "$3" "$work/stderr" || fail "$1: standard error says $(cat "$work/stderr")"
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    wait_exit "the box closed"
    [ "$status" -eq 2 ] || fail "$1: the box closed, it ended with $status"
}
conf="$work/config/kibo/kibo.conf"
box_shows "$kibo" "Kibo cannot start" "kibo: $conf:1: scale needs a number from 1 to 16"
box_shows "$kibo_es" "Kibo no puede empezar" "kibo_es: $conf:1: scale necesita un número del 1 al 16"
# Without the launcher's switch: the line alone, at once.
status=0
out=$(XDG_CONFIG_HOME="$work/config" timeout 10 "$kibo" 2>&1) || status=$?
[ "$status" -eq 2 ] && [ "$out" = "kibo: $conf:1: scale needs a number from 1 to 16" ] ||
    fail "without --from-desktop: exit $status, $out"
echo "$test_name: passed"
