#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What `make install` puts on the desktop, tried as a new user would: the
# build is installed into a fresh prefix (with a blank in its name, as a
# home folder may have) and staged under a DESTDIR as a package would be;
# then for each program its launcher, icons and manual page are checked,
# every option its --help prints must be in the manual page, and the program
# is started from the launcher's Exec line, headless and as a real window in
# which a story is written and found again where it belongs.
#   install_test.sh BUILD_DIR PROGRAM...
set -uo pipefail
self=$(realpath "$0")

# Under a virtual X server of its own, with WATCH (window_watch),
# then CLASS MENU.png EXEC-WORD... -- for each launcher: the program opens a
# window of that class for a new user (a fresh home, no XDG_CONFIG_HOME or
# XDG_STATE_HOME), a story typed in it and kept by SIGTERM (which ends it
# with 0) is in ~/Documents/Kibo; and with a settings file that names another
# folder, not there yet, the folder is made and the story is there instead. MENU.png is the headless host's
# screenshot of the program's menu.
if [ "${1:-}" = "--window" ]; then
    test_name="desktop install test, the window"
    watch=$2
    shift 2
    # shellcheck source=SCRIPTDIR/../host/window_lib.sh
    source "$(dirname "$self")/../host/window_lib.sh"
    unset XDG_CONFIG_HOME XDG_STATE_HOME
    # Not the computer's own settings (/etc/xdg/kibo/kibo.conf), if it has any.
    export XDG_CONFIG_DIRS="$work/no-settings"
    homes="$work/homes"
    mkdir -p "$homes" "$work/shots"
    n=0
    # start_from_menu HOME CLASS MENU EXEC-WORD...: started as the menu
    # starts it, in the home folder; a key passes the title, and the menu shows.
    start_from_menu() {
        local home=$1 class=$2 menu=$3 names
        shift 3
        (cd "$home" && HOME="$home" exec "$@") &
        pid=$!
        wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
        [ -n "$wid" ] || fail "$1: no window appeared"
        # WM_CLASS(STRING) = "instance", "class": the launcher may name either.
        names=$(xprop -id "$wid" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p')
        case $names in
            "\"$class\", "* | *", \"$class\"") ;;
            *) fail "$1: its window's class is $names, the launcher says $class" ;;
        esac
        "$watch" shown "$wid" 2>"$work/shown.log" || fail "$1: $(cat "$work/shown.log")"
        xdotool windowfocus "$wid" 2>/dev/null || true
        xdotool key space
        cp "$menu" "$work/shots/menu-$n.png"
        picture_is "$1: the menu" "menu-$n.png" 0000AA
    }
    # WRITE, NEW, the title FOX, and a line of story.
    write_fox() { press Down Return Return f o x Return r u n space f o x; }
    # stop_with_term PROGRAM: SIGTERM ends it with 0.
    stop_with_term() {
        kill -TERM "$pid"
        wait_exit "SIGTERM to $1"
        [ "$status" -eq 0 ] || fail "$1: SIGTERM ended it with $status"
    }
    # story_in FOLDER PROGRAM
    story_in() {
        [ "$(cat "$1/FOX.KBO" 2>/dev/null)" = "run fox" ] ||
            fail "$2: the story typed is not in $1/FOX.KBO: $(ls -R "$(dirname "$1")" | head -20)"
    }
    start_x_server 1280x1024
    while [ $# -gt 0 ]; do
        class=$1 menu=$2
        shift 2
        argv=()
        while [ "$1" != "--" ]; do
            argv+=("$1")
            shift
        done
        shift
        n=$((n + 1))
        home="$homes/new-user-$n"
        mkdir "$home"
        start_from_menu "$home" "$class" "$menu" "${argv[@]}"
        write_fox
        stop_with_term "${argv[0]}"
        story_in "$home/Documents/Kibo" "${argv[0]}"

        home="$homes/teacher-$n"
        # The README's example: Kibo makes the folder it names.
        mkdir -p "$home/.config/kibo"
        printf '# the classroom\ndir = ~/Class stories\nmute = true\n' > "$home/.config/kibo/kibo.conf"
        start_from_menu "$home" "$class" "$menu" "${argv[@]}"
        write_fox
        stop_with_term "${argv[0]}"
        story_in "$home/Class stories" "${argv[0]}"
        [ ! -e "$home/Documents" ] || fail "${argv[0]}: a Documents folder was made beside the one kibo.conf names"
    done
    exit 0
fi

build=$(realpath "$1")
shift
programs=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

icon_sizes=(16 22 24 32 48 64 128 256)

prefix="$work/Mi carpeta/kibo"
if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    exit 1
fi
stage="$work/stage"
if ! DESTDIR="$stage" cmake --install "$build" --prefix /usr > "$work/stage.log" 2>&1; then
    cat "$work/stage.log" >&2
    exit 1
fi
# The build's records of the two installs (make uninstall's) go with them.
forget_installs() {
    local uninstall
    uninstall="$(dirname "$self")/../../cmake/uninstall.cmake"
    cmake -DCMAKE_INSTALL_PREFIX="$prefix" -DKIBO_RECORD_DIR="$build/installs" -P "$uninstall" > /dev/null 2>&1
    DESTDIR="$stage" cmake -DCMAKE_INSTALL_PREFIX=/usr -DKIBO_RECORD_DIR="$build/installs" -P "$uninstall" > /dev/null 2>&1
}
trap 'forget_installs; rm -rf "$work"' EXIT

# The value of KEY in a launcher, as written in the file.
key() { sed -n "s/^$2=//p" "$1"; }

# One word of an Exec line as the program gets it: a field code is dropped,
# %% is a %.
exec_word() {
    case $1 in
        %[fFuUick]) ;;
        *) printf '%s\n' "${1//%%/%}" ;;
    esac
}

# The words of a launcher's Exec line, one a line, as a desktop runs them:
# the file's escapes undone, quoted words unquoted, field codes dropped. A
# character that would need a shell (; | & $ and the like) outside quotes
# fails, as does a quote left open.
exec_words() {
    local raw=$1 value="" word="" c next i quoted=0 started=0
    for ((i = 0; i < ${#raw}; i++)); do
        c=${raw:i:1}
        if [ "$c" = '\' ]; then
            i=$((i + 1))
            next=${raw:i:1}
            case $next in
                s) c=' ' ;;
                n) c=$'\n' ;;
                t) c=$'\t' ;;
                r) c=$'\r' ;;
                *) c=$next ;;
            esac
        fi
        value+=$c
    done
    for ((i = 0; i < ${#value}; i++)); do
        c=${value:i:1}
        if [ "$quoted" -eq 1 ]; then
            if [ "$c" = '\' ]; then
                i=$((i + 1))
                word+=${value:i:1}
            elif [ "$c" = '"' ]; then
                quoted=0
            else
                word+=$c
            fi
            continue
        fi
        case $c in
            ' ')
                [ "$started" -eq 0 ] || exec_word "$word"
                word=""
                started=0
                ;;
            '"')
                quoted=1
                started=1
                ;;
            [\'\\\>\<~\|\&\;\$\*\?#\(\)\`])
                echo "a '$c' outside quotes asks for a shell" >&2
                return 1
                ;;
            *)
                word+=$c
                started=1
                ;;
        esac
    done
    if [ "$quoted" -eq 1 ]; then
        echo "a quote is left open" >&2
        return 1
    fi
    [ "$started" -eq 0 ] || exec_word "$word"
}

# Width and height of a PNG, from its header.
png_size() {
    local bytes
    bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
    set -- $bytes
    echo "$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))x$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))"
}

# The options a --help text names: words that start with a dash, after a
# blank, a comma, a bracket or at the start of a line.
help_options() {
    grep -oE '(^|[[:space:],[(|])--?[[:alpha:]][[:alnum:]-]*' | sed 's/^[^-]*//' | sort -u
}

# The manual page as plain text, its lines long enough that no option is
# broken across two.
man_text() {
    groff -man -Tascii -rLL=400n -rHY=0 -P-cbou "$1" 2>/dev/null
}

window_args=()
for p in "${programs[@]}"; do
    bin="$prefix/bin/$p"
    launcher="$prefix/share/applications/$p.desktop"
    page="$prefix/share/man/man1/$p.1"
    [ -x "$bin" ] || fail "$p: no program at $bin"
    [ -f "$launcher" ] || { fail "$p: no launcher at $launcher"; continue; }

    # The launcher: valid, naming an installed icon and the installed program
    # itself, with nothing in between.
    if ! out=$(desktop-file-validate --no-hints "$launcher" 2>&1) || [ -n "$out" ]; then
        fail "$p: desktop-file-validate: $out"
    fi
    if ! words=$(exec_words "$(key "$launcher" Exec)"); then
        fail "$p: Exec=$(key "$launcher" Exec) cannot be run without a shell"
        continue
    fi
    mapfile -t argv <<< "$words"
    # --from-desktop: a fault at the start is shown in a box too.
    [ "${#argv[@]}" -eq 2 ] && [ "${argv[0]}" = "$bin" ] && [ "${argv[1]}" = --from-desktop ] ||
        fail "$p: Exec runs '${argv[*]}', not the installed $bin --from-desktop"
    [ "$(key "$launcher" TryExec)" = "$bin" ] || fail "$p: TryExec is not $bin"
    icon=$(key "$launcher" Icon)
    [ -n "$icon" ] || fail "$p: the launcher names no icon"

    # The staged copy names the program where the package puts it, not the stage.
    staged="$stage/usr/share/applications/$p.desktop"
    if [ ! -f "$staged" ]; then
        fail "$p: nothing staged at $staged"
    else
        [ "$(exec_words "$(key "$staged" Exec)")" = "/usr/bin/$p"$'\n'--from-desktop ] ||
            fail "$p: the staged launcher runs '$(key "$staged" Exec)', not /usr/bin/$p"
        [ -x "$stage/usr/bin/$p" ] || fail "$p: /usr/bin/$p is not staged"
    fi

    # The icon: the drawing itself, and a picture of every size, square and
    # not blank.
    hicolor="$prefix/share/icons/hicolor"
    grep -q '<svg' "$hicolor/scalable/apps/$icon.svg" 2>/dev/null || fail "$p: no scalable/apps/$icon.svg"
    for s in "${icon_sizes[@]}"; do
        png="$hicolor/${s}x${s}/apps/$icon.png"
        if [ ! -f "$png" ]; then
            fail "$p: no ${s}x${s}/apps/$icon.png"
            continue
        fi
        [ "$(png_size "$png")" = "${s}x${s}" ] || fail "$p: ${s}x${s}/apps/$icon.png is $(png_size "$png")"
        colours=$(identify -format '%k' "$png" 2>/dev/null || echo 0)
        [ "$colours" -ge 4 ] || fail "$p: ${s}x${s}/apps/$icon.png has $colours colours"
    done

    # The manual page: well-formed, found by man under its name.
    if [ ! -f "$page" ]; then
        fail "$p: no manual page at $page"
    else
        # -ww: every warning (-w all leaves out undefined macros).
        if ! out=$(groff -man -z -ww "$page" 2>&1) || [ -n "$out" ]; then
            fail "$p: groff finds faults in the manual page: $out"
        fi
        if ! out=$(LC_ALL=C MANWIDTH=80 man -M "$prefix/share/man" "$p" 2>&1) ||
            ! grep -qE "^ +$p +- " <<< "$out"; then
            fail "$p: man -M PREFIX/share/man $p does not show its page: $(printf '%s\n' "$out" | head -3)"
        fi

        # Every option of --help has its say in the page's OPTIONS (OPCIONES
        # in kibo_es's, which is in Spanish). The texts go to grep -q as
        # here-strings, never piped from printf: grep -q ends at the first
        # match, a printf still writing the lines after it then dies of
        # SIGPIPE, and pipefail makes that a failure.
        options=$(man_text "$page" | sed -n '/^\(OPTIONS\|OPCIONES\)$/,/^[A-Z]/p' | sed '1d;$d')
        listed=$("$bin" --help | help_options)
        [ -n "$listed" ] || fail "$p: --help names no option"
        for o in $listed; do
            grep -qE -- "(^|[[:space:],[(|])$o([][[:space:],=|)]|$)" <<< "$options" ||
                fail "$p: --help prints $o, and the manual page's OPTIONS do not say it"
        done
    fi

    # Started from the launcher as from a menu (in the home folder), driven
    # by a script: a key passes the title screen, the menu shows, and QUIT
    # ends it.
    home="$work/home-$p"
    mkdir -p "$home"
    printf 'key Space\nwait 5\nscreen\nkey Up Enter\nscreen\n' > "$work/quit"
    out=$(cd "$home" && HOME="$home" "${argv[@]}" --headless --script "$work/quit" 2>&1)
    status=$?
    first=$(printf '%s\n' "$out" | sed -n 1p)
    last=$(printf '%s\n' "$out" | sed -n 27p)
    if [ "$status" -ne 0 ] || [ "$first" != "mode 4" ] || [[ "$last" != "mode 3"* ]] ||
        [ "$(printf '%s\n' "$out" | wc -l)" -ne 52 ]; then
        fail "$p: started from its launcher: exit $status, output:"
        printf '%s\n' "$out" | head -3 >&2
    fi
    # The menu as the headless host draws it, for the window start to wait for.
    mkdir -p "$work/menu-$p"
    printf 'key Space\nwait 5\nscreenshot %s/menu.png\n' "$work/menu-$p" > "$work/menu-script"
    HOME="$home" "$bin" --headless --script "$work/menu-script" --dir "$work/menu-$p" > /dev/null ||
        fail "$p: no headless picture of the menu"
    window_args+=("$(key "$launcher" StartupWMClass)" "$work/menu-$p/menu.png" "${argv[@]}" --)
done

# The same launchers open a real window, of the class they say.
if [ "${#window_args[@]}" -gt 0 ]; then
    "$self" --window "$build/tests/window_watch" "${window_args[@]}" || fail "under Xvfb"
fi

[ "$failures" -eq 0 ] && echo "desktop install test: passed"
exit "$failures"
