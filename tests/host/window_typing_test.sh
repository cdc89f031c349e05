#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Letters typed in the real window, as a child would on a Spanish keyboard,
# with the dead keys of a US international one and with AltGr on a Spanish
# and a German one, under a virtual X server: kibo_es shows each accented
# letter in BIG letters from its big font and in LITTLE letters from the
# display's characters, exactly as the headless host draws the same text,
# and stores it as its code page 437 code (Ctrl+Backspace as 7Fh); a capital
# that code page 437 lacks (Á) is typed as its letter; kibo ignores the
# accented letters and keeps the rest; both keep what AltGr types (@ # [ ] }
# and the backslash).
#   window_typing_test.sh path/to/kibo path/to/kibo_es path/to/window_watch
#
# The X server runs with the layout that setxkbmap gives it (it is kept from
# resetting when its last client leaves, which would bring back its US
# keymap), so every key below is a key of that layout: xdotool finds each
# keysym there and lends no spare key. AltGr is pressed as the layouts have
# it, ISO_Level3_Shift on the right Alt key, and the character of the key
# pressed with it is the layout's third level, as the X server itself
# applies it. Before each layout's runs the test asks the server what that
# key gives, so that a layout that did not take fails here and not as a
# lost letter.
set -uo pipefail
test_name="window typing test"
kibo_en=$(realpath "$1")
kibo_es=$(realpath "$2")
watch=$(realpath "$3")
kibo=$kibo_es
# shellcheck source=SCRIPTDIR/window_lib.sh
source "$(dirname "$0")/window_lib.sh"

# Keys as xdotool names them; ~ marks a key that draws nothing in that
# program (a dead key, a letter the program ignores).
altgr=ISO_Level3_Shift
# The Spanish layout: ñ á é í ó ú ü ¿ ¡ Ñ Á, then AltGr+2 and AltGr+3.
spanish_letters="ñáéíóúü¿¡ÑÁ@#"
spanish_keys_es=(ntilde ~dead_acute a ~dead_acute e ~dead_acute i ~dead_acute o ~dead_acute u ~dead_diaeresis u
                 questiondown exclamdown shift+ntilde ~dead_acute shift+a "$altgr+2" "$altgr+3" ctrl+BackSpace)
spanish_keys_en=(~ntilde ~dead_acute ~a ~dead_acute ~e ~dead_acute ~i ~dead_acute ~o ~dead_acute ~u ~dead_diaeresis ~u
                 ~questiondown ~exclamdown ~shift+ntilde ~dead_acute shift+a "$altgr+2" "$altgr+3" ~ctrl+BackSpace)
spanish_codes_es="a4 a0 82 a1 a2 a3 81 a8 ad a5 41 40 23 7f"
spanish_codes_en="41 40 23"
# The US international layout's dead keys, and its AltGr for ¿ and ¡.
intl_letters="ñáéíóúü¿¡ÑÁ"
intl_keys_es=(~dead_tilde n ~dead_acute a ~dead_acute e ~dead_acute i ~dead_acute o ~dead_acute u ~dead_diaeresis u
              questiondown exclamdown ~dead_tilde shift+n ~dead_acute shift+a ctrl+BackSpace)
intl_codes_es="a4 a0 82 a1 a2 a3 81 a8 ad a5 41 7f"
# The German layout's AltGr: @ on Q, [ ] } on 8 9 0, the backslash on ß.
german_letters='@[]}\'
german_keys_en=("$altgr+q" "$altgr+8" "$altgr+9" "$altgr+0" "$altgr+ssharp" ~ctrl+BackSpace)
german_codes_en="40 5b 5d 7d 5c"

# layout LAYOUT [VARIANT] KEYCODE LEVEL KEYSYM: sets the layout, and the X
# server says that KEYCODE at LEVEL (1 to 4) now gives KEYSYM.
layout() {
    local name=$1
    shift
    local variant=()
    [ $# -gt 3 ] && { variant=(-variant "$1"); shift; }
    setxkbmap "$name" "${variant[@]}" || fail "setxkbmap cannot set the layout $name"
    keysym_at "$1" "$2" "$3" || fail "the layout $name did not take: key $1 at level $2 does not give $3"
}

# keysym_at KEYCODE LEVEL KEYSYM: the server's keymap, read back whole.
keysym_at() {
    xkbcomp -w0 "$DISPLAY" "$work/keymap.xkb" 2>/dev/null || return 1
    local key
    key=$(sed -n "s/^ *<\([A-Z0-9]*\)> *= *$1;.*/\1/p" "$work/keymap.xkb" | head -1)
    [ -n "$key" ] || return 1
    # The key's symbols, as xkbcomp writes them: [ level1, level2, level3, level4 ].
    local symbols
    symbols=$(tr '\n' ' ' < "$work/keymap.xkb" | grep -o "key <$key> *{[^}]*}" | head -1 |
              sed -n 's/.*\[\([^]]*\)\].*/\1/p' | tr -d ' ')
    [ "$(cut -d, -f"$2" <<< "$symbols")" = "$3" ]
}

# type_story PROGRAM LETTERS KEY...: in a new story CAT, `A` and the keys in
# BIG letters, then F3 and the same again in LITTLE letters (at the story's
# start, where F3 leaves the cursor); each screen is compared with the
# headless one, which types A and LETTERS (and Ctrl+Backspace); Esc and
# QUIT. The story's bytes in hex go to $bytes.
bytes=
type_story() {
    kibo=$1
    local letters=$2
    shift 2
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
key Esc
screenshot kept.png"
    rm -rf "$work/stories"
    start_kibo
    picture_is "$kibo: the menu" menu.png 0000AA
    press Down Return Return c a t Return A "$@"
    picture_is "$kibo: the BIG letters" big.png 0000AA
    press F3 A "$@"
    picture_is "$kibo: the LITTLE letters" little.png 0000AA
    press Escape
    picture_is "$kibo: the menu after the story" kept.png 0000AA
    press Up Up ~Return  # from WRITE round to QUIT
    wait_exit "QUIT"
    [ "$status" -eq 0 ] || fail "$kibo ended with exit code $status"
    [ -f "$work/stories/CAT.KBO" ] || fail "$kibo saved no CAT.KBO"
    bytes=$(od -An -tx1 "$work/stories/CAT.KBO" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
}

expect_bytes() {
    [ "$bytes" = "$2" ] || fail "$1: the story holds '$bytes', not '$2'"
}

start_x_server 1280x1024
layout es 11 3 at
type_story "$kibo_es" "$spanish_letters" "${spanish_keys_es[@]}"
expect_bytes "kibo_es, Spanish layout" "41 $spanish_codes_es 41 $spanish_codes_es"
type_story "$kibo_en" "$spanish_letters" "${spanish_keys_en[@]}"
expect_bytes "kibo, Spanish layout" "41 $spanish_codes_en 41 $spanish_codes_en"

layout us intl 61 3 questiondown
type_story "$kibo_es" "$intl_letters" "${intl_keys_es[@]}"
expect_bytes "kibo_es, US international layout" "41 $intl_codes_es 41 $intl_codes_es"

layout de 24 3 at
type_story "$kibo_en" "$german_letters" "${german_keys_en[@]}"
expect_bytes "kibo, German layout" "41 $german_codes_en 41 $german_codes_en"
echo "$test_name: passed"
