#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window, under a virtual X server: kibo opens its window and shows
# the menu exactly as the headless host draws it, scaled as the window
# scales it; on the menu it sleeps until a key comes; it takes keys from the
# X keyboard and ends with exit code 0 on QUIT, and SIGTERM and SIGHUP end it
# the same way. Drawn by the GPU renderer it shows the same picture.
#   window_smoke_test.sh path/to/kibo path/to/window_watch
set -uo pipefail
test_name="window smoke test"
kibo=$(realpath "$1")
watch=$(realpath "$2")
# shellcheck source=SCRIPTDIR/window_lib.sh
source "$(dirname "$0")/window_lib.sh"

# The voluntary context switches of all of kibo's threads: one for each time
# it went to sleep.
sleeps() { cat /proc/"$pid"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'; }
graphics_driver_mapped() { grep -qE 'libGLX|libEGL|libLLVM|_dri\.so' "/proc/$pid/maps"; }

start_x_server 1280x1024
headless_shots "screenshot menu.png"

start_kibo
geometry_becomes 960x720 "at the start (3 times 320x240)"
picture_is "the menu" menu.png 0000AA
graphics_driver_mapped && fail "drawing into the window's surface, kibo has a graphics driver loaded"

before=$(sleeps)
sleep 2
after=$(sleeps)
[ $((after - before)) -le 1 ] || fail "on the menu kibo woke $((after - before)) times in 2 s with nothing to do"

press Up ~Return
wait_exit "QUIT"
[ "$status" -eq 0 ] || fail "QUIT ended kibo with exit code $status"

for signal in TERM HUP; do
    start_kibo
    picture_is "the menu, before SIG$signal" menu.png 0000AA
    kill "-$signal" "$pid"
    wait_exit "SIG$signal"
    [ "$status" -eq 0 ] || fail "SIG$signal ended kibo with exit code $status"
done

start_kibo --renderer gpu
picture_is "the menu through the GPU renderer" menu.png 0000AA --centres
graphics_driver_mapped || fail "--renderer gpu drew without a graphics driver"
press Up ~Return
wait_exit "QUIT with --renderer gpu"
[ "$status" -eq 0 ] || fail "QUIT with --renderer gpu ended kibo with exit code $status"
echo "$test_name: passed"
