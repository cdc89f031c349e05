#!/usr/bin/env bash
# Accented letters typed in the real window, as a child would on a Spanish
# keyboard and with the dead keys of a US international one, under a virtual
# X server: kibo_es stores each as its code page 437 code (Ctrl+Backspace as
# 7Fh), in BIG and in LITTLE letters; kibo ignores the same keys.
#   window_typing_test.sh path/to/kibo path/to/kibo_es
set -euo pipefail
kibo=$(realpath "$1")
kibo_es=$(realpath "$2")

if [ "${3:-}" != "--inside-x" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$kibo" "$kibo_es" --inside-x
fi

export ASAN_OPTIONS=detect_leaks=0  # the window system's libraries keep memory to the end
work=$(mktemp -d)
pid=
wid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_STATE_HOME="$work/state"

fail() { echo "window typing test: $*" >&2; exit 1; }

# Keys as xdotool names them: each a keysym on the layout's own keys.
spanish_keys=(ntilde dead_acute a dead_acute e dead_acute i dead_acute o dead_acute u dead_diaeresis u
              questiondown exclamdown shift+ntilde ctrl+BackSpace)
us_intl_keys=(dead_tilde n dead_acute a dead_acute e dead_acute i dead_acute o dead_acute u dead_diaeresis u
              questiondown exclamdown dead_tilde shift+n ctrl+BackSpace)
# What they give in code page 437, twice over: once in BIG and once in LITTLE.
codes="a4 a0 82 a1 a2 a3 81 a8 ad a5 7f"

picture() { import -window "$wid" rgb:- 2>/dev/null | md5sum; }

# Waits until the window's picture holds still for a moment: the program has
# drawn what the last keys asked for and waits for the next. (The PC's key
# buffer holds 15 keys; a child does not type faster than the screen follows,
# and neither does this test, also on a busy machine.)
settle() {
    local before now
    before=$(picture)
    for _ in $(seq 60); do
        sleep 0.15
        now=$(picture)
        [ "$now" = "$before" ] && return 0
        before=$now
    done
    fail "the window never held still"
}

# Each key in turn, the window settling after every few.
keys() {
    local n=0
    for k in "$@"; do
        xdotool key "$k"
        n=$((n + 1))
        [ $((n % 4)) -eq 0 ] && settle
    done
    settle
}

# Types `A`, the keys, F3, `A` and the keys again into a new story CAT, leaves
# with Esc and QUIT; the story file's bytes in hex in $bytes.
type_story() {
    local program=$1; shift
    local dir="$work/stories"
    rm -rf "$dir"; mkdir -p "$dir"
    "$program" --dir "$dir" --mute 2>>"$work/stderr" &
    pid=$!
    wid=$(timeout 30 xdotool search --sync --name '^Kibo' | head -1) || fail "no Kibo window appeared"
    xdotool windowfocus "$wid" 2>/dev/null || true
    sleep 0.5
    xdotool key space; settle                 # the title screen ends
    xdotool key Down Return; settle           # WRITE
    xdotool key Return; settle                # NEW
    xdotool type cat; xdotool key Return; settle
    keys A "$@" F3 A "$@"
    xdotool key Escape; settle
    xdotool key Up Up Return                  # from WRITE round to QUIT
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "$program did not end after QUIT"
    wait "$pid" || fail "$program ended with exit code $?"
    pid=
    [ -f "$dir/CAT.KBO" ] || fail "$program saved no CAT.KBO"
    bytes=$(od -An -tx1 "$dir/CAT.KBO" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
}

check() {
    local what=$1 expected=$2
    [ "$bytes" = "$expected" ] || fail "$what: the story holds '$bytes', not '$expected'"
}

setxkbmap es
type_story "$kibo_es" "${spanish_keys[@]}"
check "kibo_es, Spanish layout" "41 $codes 41 $codes"
type_story "$kibo" "${spanish_keys[@]}"
check "kibo, Spanish layout" "41 41"

setxkbmap us -variant intl
type_story "$kibo_es" "${us_intl_keys[@]}"
check "kibo_es, US international layout" "41 $codes 41 $codes"
echo "window typing test: passed"
