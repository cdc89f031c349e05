#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kibo's host options: help and version, the one-line faults and their exit
# codes, no display, a headless run, the settings file (kibo.conf) and the
# default story folder in a fresh home.
# With kibo_es too, its help and its faults are in Spanish.
#   command_line_test.sh path/to/kibo [path/to/kibo_es]
set -uo pipefail
kibo=$(realpath "$1")
kibo_es=${2:+$(realpath "$2")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Recovery copies, should any be made, stay in the scratch folder, and no
# run reads the user's own settings or makes a folder in the user's home.
export XDG_STATE_HOME="$work/state"
export XDG_CONFIG_HOME="$work/config"
export XDG_CONFIG_DIRS="$work/etc-xdg"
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
expect 2 "kibo: --dir $work/none/deeper: no such folder, nor $work/none to make it in" -- --dir "$work/none/deeper"
expect 2 "kibo: --dir $work/file: not a folder" -- --dir "$work/file"
expect 2 "kibo: --printer lpt1:" -- --printer lpt1 --dir "$work"
expect 2 "kibo: --printer pdf:$work/file/prints: $work/file/prints: not a folder" -- --printer "pdf:$work/file/prints" --dir "$work"
# A name with a newline in it is written as \n: the message stays one line.
mkdir "$work/two
lines" && touch "$work/two
lines/file"
out=$("$kibo" --printer "pdf:$work/two
lines/file/prints" --dir "$work" 2>&1)
[ $? -eq 2 ] && [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] && [[ "$out" == *"$work/two\\nlines/file/prints: not a folder" ]] ||
    fail "a folder name with a newline: $out"
expect 2 "kibo: --paper needs letter or a4" -- --paper legal
expect 2 "kibo: --scale needs a number from 1 to 16" -- --scale 0
expect 2 "kibo: --renderer needs auto, gpu or surface" -- --renderer fast
expect 2 "kibo: --open-prints cannot go with --kiosk: each print's viewer would open over the kiosk" -- --kiosk --open-prints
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
# A print folder that is not there is made, for the child alone.
"$kibo" --headless --script "$work/quit" --dir "$work" --printer "pdf:$work/new/prints" > /dev/null 2>&1 &&
    [ "$(stat -c %a "$work/new/prints" 2>&1)" = 700 ] || fail "--printer pdf:FOLDER did not make FOLDER"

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
printf 'dir = %s/none/deeper\n' "$work" > "$conf"
expect 2 "kibo: $conf:1: dir $work/none/deeper: no such folder, nor $work/none to make it in" --
expect 0 "mode 4" -- --headless --script "$work/quit"
expect 2 "kibo: $conf:1: dir $work/none/deeper: no such folder" -- --headless --script "$work/quit" --config "$conf"
expect 2 "kibo: --config $work/none: cannot read it: no such file" -- --config "$work/none"
# The computer's own file, for every user (the first kibo/kibo.conf of
# $XDG_CONFIG_DIRS), is read first, and the user's wins over it; headless
# runs read neither.
mkdir -p "$XDG_CONFIG_DIRS/kibo"
printf 'mute = true\nscale = 40\n' > "$XDG_CONFIG_DIRS/kibo/kibo.conf"
printf 'scale = 2\n' > "$conf"
expect 2 "kibo: $XDG_CONFIG_DIRS/kibo/kibo.conf:2: scale needs a number from 1 to 16" -- --dir "$work"
printf 'printer = lpt1\n' > "$XDG_CONFIG_DIRS/kibo/kibo.conf"
printf 'printer = lpt2\n' > "$conf"
expect 2 "kibo: $conf:1: printer lpt2: unknown printer" -- --dir "$work"
expect 0 "mode 4" -- --headless --script "$work/quit" --dir "$work"
rm -r "$XDG_CONFIG_DIRS"

# With no XDG_CONFIG_HOME, the file is in ~/.config.
mkdir -p "$HOME/.config/kibo"
printf 'printer = lpt1\n' > "$HOME/.config/kibo/kibo.conf"
out=$(env -u XDG_CONFIG_HOME "$kibo" --dir "$work" 2>&1)
[ $? -eq 2 ] && [[ "$out" == "kibo: $HOME/.config/kibo/kibo.conf:1: printer lpt1: "* ]] ||
    fail "$HOME/.config/kibo/kibo.conf not read: $out"
rm -r "$HOME/.config"

# A story written where the file says, and where the command line says over
# it; a folder named that is not there yet is made (private), in a folder
# that is, with blanks in its name as the README's example has.
printf 'key Space\nwait 5\nkey Down Enter\nkey Enter\ntype fox\nkey Enter\ntype Run fox\n' > "$work/fox"
printf 'dir = %s/from file\nprinter = none\n' "$work" > "$conf"
expect 0 "" -- --headless --script "$work/fox" --config "$conf"
expect 0 "" -- --headless --script "$work/fox" --config "$conf" --dir "$work/from-line"
[ "$(cat "$work/from file/FOX.KBO" 2>/dev/null)" = "Run fox" ] && [ "$(cat "$work/from-line/FOX.KBO" 2>/dev/null)" = "Run fox" ] ||
    fail "the stories are not where the settings put them: $(ls "$work/from file" "$work/from-line")"
[ "$(stat -c %a "$work/from file")" = 700 ] || fail "the folder the settings named was not made private"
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

# kibo_es: the same table of options, its words in Spanish.
if [ -n "$kibo_es" ]; then
    expect_es() {
        local code=$1 text=$2 out status=0
        shift 3
        out=$("$kibo_es" "$@" 2>&1) || status=$?
        [ "$status" -eq "$code" ] && grep -qF -- "$text" <<< "$out" ||
            fail "kibo_es $*: exit $status (wanted $code, '$text'): $(printf '%s\n' "$out" | head -3)"
    }
    expect_es 0 "uso: kibo_es [OPCIONES]" -- --help
    expect_es 0 "  --dir CARPETA         la carpeta de los cuentos" -- --help
    expect_es 0 "Se leen dos archivos, en este orden:" -- --help
    expect_es 2 "kibo_es: opción desconocida --colour (ver --help)" -- --colour
    expect_es 2 "kibo_es: --scale necesita un número del 1 al 16" -- --scale 0
    expect_es 2 "kibo_es: --dir $work/none/deeper: no existe, ni $work/none para crearla dentro" -- --dir "$work/none/deeper"
    printf 'dir = "/a" b\n' > "$conf"
    expect_es 2 "kibo_es: $conf:1: tras las comillas de cierre solo puede ir un comentario" -- --dir "$work"
    expect_es 2 "kibo_es: --config $work: una carpeta, no un archivo de ajustes" -- --config "$work"
    rm "$conf"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$kibo_es" --dir "$work" 2>&1)
    [ "$out" = "kibo_es: no hay pantalla en la que abrir una ventana (use --headless para las pruebas)" ] ||
        fail "kibo_es with no display: $out"
fi

[ "$failures" -eq 0 ] && echo "command line test: passed"
exit "$failures"
