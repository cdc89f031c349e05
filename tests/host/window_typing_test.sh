#!/usr/bin/env bash
# Accented letters typed in the real window, as a child would on a Spanish
# keyboard and with the dead keys of a US international one, under a virtual
# X server: kibo_es shows each in BIG letters from its big font and in
# LITTLE letters from the display's characters, exactly as the headless host
# draws the same text, and stores it as its code page 437 code (Ctrl+Backspace
# as 7Fh); kibo ignores the same keys.
#   window_typing_test.sh path/to/kibo path/to/kibo_es path/to/window_picture_check
set -uo pipefail
test_name="window typing test"

# xdotool types a keysym that no key of the layout gives by lending a spare
# key for the moment of the press, and Debian's Xvfb keeps its US keymap
# whatever setxkbmap asks, so here ñ, ¿, ¡ and the dead keys are all typed
# on lent keys. A window busy elsewhere (the whole suite running beside it)
# can read such a press only after the loan has ended, and the X server then
# gives it no letter: what the child's real key never does. So one failed
# run is tried once more; two in a row fail the test. (Under the same load
# one run also saw an X error, BadWindow on a SendEvent, end kibo with exit
# code 1 at QUIT after the story was saved; the second try passed.)
if [ -z "${KIBO_TYPING_TRY:-}" ]; then
    KIBO_TYPING_TRY=1 "$0" "$@" && exit 0
    echo "$test_name: the first try failed (above); once more" >&2
    KIBO_TYPING_TRY=2 exec "$0" "$@"
fi
kibo_en=$(realpath "$1")
kibo_es=$(realpath "$2")
check=$(realpath "$3")
kibo=$kibo_es
# shellcheck source=SCRIPTDIR/window_lib.sh
source "$(dirname "$0")/window_lib.sh"

# The letters as a script types them, and as keysyms on each layout's own
# keys (xdotool's names).
letters="ñáéíóúü¿¡Ñ"
spanish_keys=(ntilde dead_acute a dead_acute e dead_acute i dead_acute o dead_acute u dead_diaeresis u
              questiondown exclamdown shift+ntilde)
us_intl_keys=(dead_tilde n dead_acute a dead_acute e dead_acute i dead_acute o dead_acute u dead_diaeresis u
              questiondown exclamdown dead_tilde shift+n)
# What they give in code page 437, and Ctrl+Backspace after them.
codes="a4 a0 82 a1 a2 a3 81 a8 ad a5 7f"

# type_story PROGRAM KEYS...: in a new story CAT, `A`, the letters and
# Ctrl+Backspace in BIG letters, then F3 and the same again in LITTLE
# letters (at the story's start, where F3 leaves the cursor); each screen is
# compared with the headless one; Esc and QUIT. The story's bytes in hex go
# to $bytes.
bytes=
type_story() {
    kibo=$1
    shift
    rm -rf "$work/headless"  # each headless run starts on a folder with no stories
    headless_shots "screenshot menu.png
key Down Enter
key Enter
type cat
key Enter
type A$letters
key Ctrl+Backspace
screenshot big.png
key F3
type A$letters
key Ctrl+Backspace
screenshot little.png
key Esc"
    rm -rf "$work/stories"
    start_kibo
    picture_is "$kibo: the menu" menu.png 0000AA
    press Down Return Return
    xdotool type cat
    press Return A "$@" ctrl+BackSpace
    picture_is "$kibo: the BIG letters" big.png 0000AA
    press F3 A "$@" ctrl+BackSpace
    picture_is "$kibo: the LITTLE letters" little.png 0000AA
    press Escape Up Up Return  # from WRITE round to QUIT
    wait_exit "QUIT"
    [ "$status" -eq 0 ] || fail "$kibo ended with exit code $status"
    [ -f "$work/stories/CAT.KBO" ] || fail "$kibo saved no CAT.KBO"
    bytes=$(od -An -tx1 "$work/stories/CAT.KBO" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
}

expect_bytes() {
    [ "$bytes" = "$2" ] || fail "$1: the story holds '$bytes', not '$2'"
}

start_x_server 1280x1024
setxkbmap es || fail "setxkbmap cannot set the Spanish layout"
type_story "$kibo_es" "${spanish_keys[@]}"
expect_bytes "kibo_es, Spanish layout" "41 $codes 41 $codes"
type_story "$kibo_en" "${spanish_keys[@]}"
expect_bytes "kibo, Spanish layout" "41 41"

setxkbmap us -variant intl || fail "setxkbmap cannot set the US international layout"
type_story "$kibo_es" "${us_intl_keys[@]}"
expect_bytes "kibo_es, US international layout" "41 $codes 41 $codes"
echo "window typing test: passed"
