#!/usr/bin/env bash
# kibo's host options: help and version, the one-line faults and their exit
# codes, no display, and a headless run.
#   command_line_test.sh path/to/kibo
set -uo pipefail
kibo=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Recovery copies, should any be made, stay in the scratch folder.
export XDG_STATE_HOME="$work/state"
failures=0

# expect CODE "TEXT ON STDOUT OR STDERR" -- ARGS...
expect() {
    local code=$1 text=$2
    shift 3
    local out status=0
    out=$("$kibo" "$@" 2>&1) || status=$?
    if [ "$status" -ne "$code" ] || ! printf '%s' "$out" | grep -qF -- "$text"; then
        echo "FAIL: kibo $*: exit $status (wanted $code), output:" >&2
        printf '%s\n' "$out" | head -5 >&2
        failures=$((failures + 1))
    fi
}

touch "$work/file"
expect 0 "usage: kibo" -- --help
expect 0 "kibo 0." -- --version
expect 2 "kibo: unknown option --colour (see --help)" -- --colour
expect 2 "kibo: --dir needs a value" -- --dir
expect 2 "kibo: --dir $work/none: no such folder" -- --dir "$work/none"
expect 2 "kibo: --dir $work/file: not a folder" -- --dir "$work/file"
expect 2 "kibo: --printer lpt1:" -- --printer lpt1 --dir "$work"
expect 2 "kibo: --printer pdf:$work/none:" -- --printer "pdf:$work/none" --dir "$work"
expect 2 "kibo: --paper needs letter or a4" -- --paper legal
expect 2 "kibo: --scale needs a number from 1 to 16" -- --scale 0
expect 2 "kibo: --renderer needs auto, gpu or surface" -- --renderer fast
expect 2 "kibo: --headless needs --script FILE" -- --headless
expect 2 "kibo: --script $work/none: cannot read it" -- --headless --script "$work/none"
# A script is a regular file of at most 16 MiB: nothing else is read.
mkfifo "$work/fifo"
truncate -s 16777217 "$work/huge"
{ printf 'screen\nkey Up Enter\n'; yes '#' | head -c $((16777216 - 20)); } > "$work/largest"
expect 2 "kibo: --script /dev/zero: a device, not a script file" -- --headless --script /dev/zero
expect 2 "kibo: --script $work: a folder, not a script file" -- --headless --script "$work"
expect 2 "kibo: --script $work/fifo: not a regular file" -- --headless --script "$work/fifo"
expect 2 "kibo: --script $work/huge: larger than 16 MiB" -- --headless --script "$work/huge"
expect 0 "mode 4" -- --headless --script "$work/largest" --dir "$work"

printf 'key a\nwait 2\nfly away\n' > "$work/bad"
expect 2 "kibo: $work/bad:3: unknown command 'fly'" -- --headless --script "$work/bad" --dir "$work"

# No display at all: one line, exit code 1.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$kibo" --dir "$work" 2>&1)
status=$?
if [ "$status" -ne 1 ] || [ "$out" != "kibo: no display to open a window on (use --headless for tests)" ]; then
    echo "FAIL: with no display: exit $status, output: $out" >&2
    failures=$((failures + 1))
fi

# A headless run: the script's output on standard output, the program's exit code.
# A key first passes the title screen.
printf 'key Space\nwait 5\nscreen\nkey Up Enter\n' > "$work/quit"
printf 'CAT' > "$work/printer.prn"
out=$("$kibo" --headless --script "$work/quit" --dir "$work" --printer "raw:$work/printer.prn" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ "$(printf '%s\n' "$out" | head -1)" != "mode 4" ] ||
    [ "$(printf '%s\n' "$out" | wc -l)" -ne 26 ]; then
    echo "FAIL: headless run: exit $status, output:" >&2
    printf '%s\n' "$out" | head -3 >&2
    failures=$((failures + 1))
fi
[ "$(cat "$work/printer.prn")" = "CAT" ] || { echo "FAIL: --printer raw:FILE did not keep what FILE held" >&2; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "command line test: passed"
exit "$failures"
