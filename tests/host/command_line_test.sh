#!/usr/bin/env bash
# kibo's host options: help and version, the one-line faults and their exit
# codes, no display, a headless run, the settings file (kibo.conf) and the
# default story folder in a fresh home.
#   command_line_test.sh path/to/kibo
set -uo pipefail
kibo=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Recovery copies, should any be made, stay in the scratch folder, and no
# run reads the user's own settings or makes a folder in the user's home.
export XDG_STATE_HOME="$work/state"
export XDG_CONFIG_HOME="$work/config"
export HOME="$work/home"
mkdir -p "$HOME"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect CODE "TEXT ON STDOUT OR STDERR" -- ARGS...
# The output goes to grep -q as a here-string: piped from printf, the printf
# could die of SIGPIPE once grep has its match, and pipefail would fail it.
expect() {
    local code=$1 text=$2
    shift 3
    local out status=0
    out=$("$kibo" "$@" 2>&1) || status=$?
    if [ "$status" -ne "$code" ] || { [ -n "$text" ] && ! grep -qF -- "$text" <<< "$out"; }; then
        fail "kibo $*: exit $status (wanted $code), output:"
        printf '%s\n' "$out" | head -5 >&2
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
    fail "with no display: exit $status, output: $out"
fi

# A headless run: the script's output on standard output, the program's exit code.
# A key first passes the title screen.
printf 'key Space\nwait 5\nscreen\nkey Up Enter\n' > "$work/quit"
printf 'CAT' > "$work/printer.prn"
out=$("$kibo" --headless --script "$work/quit" --dir "$work" --printer "raw:$work/printer.prn" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ "$(printf '%s\n' "$out" | head -1)" != "mode 4" ] ||
    [ "$(printf '%s\n' "$out" | wc -l)" -ne 26 ]; then
    fail "headless run: exit $status, output:"
    printf '%s\n' "$out" | head -3 >&2
fi
[ "$(cat "$work/printer.prn")" = "CAT" ] || fail "--printer raw:FILE did not keep what FILE held"

# The settings file: each fault names the file and the line (exit 2); the
# user's own file is read by a window start (here with no display: the file
# is read before the window is opened) and not by a headless one.
conf="$XDG_CONFIG_HOME/kibo/kibo.conf"
mkdir -p "$XDG_CONFIG_HOME/kibo"
printf '# the family computer\nmute = true\ncolour = red\n' > "$conf"
expect 2 "kibo: $conf:3: unknown setting 'colour' (see --help)" -- --dir "$work"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$kibo" --dir "$work" > "$work/out" 2>&1
[ $? -eq 2 ] && grep -qF "kibo: $conf:3: unknown setting 'colour'" "$work/out" ||
    fail "a window start did not read $conf: $(cat "$work/out")"
printf 'scale = 0\n' > "$conf"
expect 2 "kibo: $conf:1: scale needs a number from 1 to 16" -- --dir "$work"
printf 'dir = %s/none\n' "$work" > "$conf"
expect 2 "kibo: $conf:1: dir $work/none: no such folder" --
expect 2 "kibo: --dir $work/none: no such folder" -- --dir "$work/none"
expect 0 "mode 4" -- --headless --script "$work/quit"
expect 2 "kibo: $conf:1: dir $work/none: no such folder" -- --headless --script "$work/quit" --config "$conf"
expect 2 "kibo: --config $work/none: cannot read it: no such file" -- --config "$work/none"
# With no XDG_CONFIG_HOME, the file is in ~/.config.
mkdir -p "$HOME/.config/kibo"
printf 'printer = lpt1\n' > "$HOME/.config/kibo/kibo.conf"
out=$(env -u XDG_CONFIG_HOME "$kibo" --dir "$work" 2>&1)
[ $? -eq 2 ] && [[ "$out" == "kibo: $HOME/.config/kibo/kibo.conf:1: printer lpt1: "* ]] ||
    fail "$HOME/.config/kibo/kibo.conf not read: $out"
rm -r "$HOME/.config"

# A story written where the file says, and where the command line says over it.
printf 'key Space\nwait 5\nkey Down Enter\nkey Enter\ntype fox\nkey Enter\ntype Run fox\n' > "$work/fox"
mkdir -p "$work/from-file" "$work/from-line"
printf 'dir = %s/from-file\nprinter = none\n' "$work" > "$conf"
expect 0 "" -- --headless --script "$work/fox" --config "$conf"
expect 0 "" -- --headless --script "$work/fox" --config "$conf" --dir "$work/from-line"
[ "$(cat "$work/from-file/FOX.KBO" 2>/dev/null)" = "Run fox" ] && [ "$(cat "$work/from-line/FOX.KBO" 2>/dev/null)" = "Run fox" ] ||
    fail "the stories are not where the settings put them: $(ls "$work/from-file" "$work/from-line")"
rm "$conf"

# No folder named: the stories are in Kibo in the documents folder, made at
# the first start (private) and found again at the next.
expect 0 "" -- --headless --script "$work/fox"
[ "$(cat "$HOME/Documents/Kibo/FOX.KBO" 2>/dev/null)" = "Run fox" ] ||
    fail "no $HOME/Documents/Kibo/FOX.KBO"
[ "$(stat -c %a "$HOME/Documents/Kibo")" = 700 ] || fail "$HOME/Documents/Kibo is not 0700"
printf 'key Space\nwait 5\nkey Down Down Enter\nscreen\n' > "$work/library"
expect 0 "FOX" -- --headless --script "$work/library"
printf 'XDG_DOCUMENTS_DIR="$HOME/Mis documentos"\n' > "$XDG_CONFIG_HOME/user-dirs.dirs"
expect 0 "" -- --headless --script "$work/fox"
[ -f "$HOME/Mis documentos/Kibo/FOX.KBO" ] || fail "user-dirs.dirs's documents folder not used"
printf 'a file' > "$HOME/Mis documentos/Kibo.new" && rm -r "$HOME/Mis documentos/Kibo" && mv "$HOME/Mis documentos/Kibo.new" "$HOME/Mis documentos/Kibo"
expect 2 "kibo: $HOME/Mis documentos/Kibo: not a folder" -- --headless --script "$work/fox"
out=$(env -u HOME "$kibo" --headless --script "$work/fox" 2>&1)
[ $? -eq 2 ] && [ "$out" = "kibo: HOME is not set, so there is no documents folder to keep the stories in (name a folder with --dir)" ] ||
    fail "with HOME unset: $out"

[ "$failures" -eq 0 ] && echo "command line test: passed"
exit "$failures"
