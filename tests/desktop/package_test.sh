#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages as a school's administrator gets them, from the build
# that scripts/build-deb made in OUT_DIR (the test desktop_package_build).
# kibo is unpacked into a throwaway root and must hold what `make install`
# puts under /usr, no more and no less, with the copyright and changelog
# beside; its launchers and metainfo must pass their validators in that
# root, its programs must run from it, its dependencies must name the
# libraries they link. kibo-web must hold the web page that `make web` built
# in WEB_SITE, the same files byte for byte, in /usr/share/kibo/web and
# nowhere else but its doc folder. lintian must find nothing wrong with the
# packages or their source.
#   package_test.sh OUT_DIR WEB_SITE
set -uo pipefail

out=$(realpath "$1")
site=$(realpath -m "${2:?usage: package_test.sh OUT_DIR WEB_SITE}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

shopt -s nullglob
debs=("$out"/kibo_*.deb)
web_debs=("$out"/kibo-web_*_all.deb)
changes=("$out"/kibo_*.changes)
dscs=("$out"/kibo_*.dsc)
trees=("$out"/kibo-*/)
if [ "${#debs[@]}" -ne 1 ] || [ "${#web_debs[@]}" -ne 1 ] || [ "${#changes[@]}" -ne 1 ] ||
    [ "${#dscs[@]}" -ne 1 ] || [ "${#trees[@]}" -ne 1 ]; then
    echo "FAIL: $out should hold one kibo and one kibo-web (all) .deb, .changes, .dsc and source tree: $(ls "$out")" >&2
    exit 1
fi
deb=${debs[0]}
web_deb=${web_debs[0]}
tree=${trees[0]%/}
builds=("$tree"/obj-*/)
[ "${#builds[@]}" -eq 1 ] || { echo "FAIL: no build folder in $tree" >&2; exit 1; }
# dpkg-buildpackage writes beside the tree it builds: all of it in OUT_DIR.
strays=("$(dirname "$out")"/kibo*_*.deb "$(dirname "$out")"/kibo_*.changes "$(dirname "$out")"/kibo_*.buildinfo)
[ "${#strays[@]}" -eq 0 ] || fail "the build left files outside $out: ${strays[*]}"
shopt -u nullglob

# The package's files, against what make install stages for /usr from the
# same build; the package compresses the manual pages and adds its own
# copyright and changelog.
root="$work/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x $deb" >&2; exit 1; }
if ! DESTDIR="$work/stage" cmake --install "${builds[0]}" --prefix /usr > "$work/stage.log" 2>&1; then
    cat "$work/stage.log" >&2
    exit 1
fi
(cd "$root" && find . ! -type d | sort) > "$work/packaged"
(cd "$work/stage" && find . ! -type d | sed 's|^\(\./usr/share/man/.*\.[0-9]\)$|\1.gz|' | sort) > "$work/expected"
printf '%s\n' ./usr/share/doc/kibo/changelog.gz ./usr/share/doc/kibo/copyright >> "$work/expected"
sort -o "$work/expected" "$work/expected"
if ! diff -u "$work/expected" "$work/packaged" > "$work/diff"; then
    fail "the package's files are not what make install puts under /usr (- missing, + extra):"
    sed -n '3,$p' "$work/diff" | grep '^[-+]' >&2
fi

# What each program brings, said once more by name, so that a file missing
# from both lists above still fails.
for p in kibo kibo_es; do
    for f in usr/bin/$p usr/share/applications/$p.desktop usr/share/man/man1/$p.1.gz \
        usr/share/icons/hicolor/scalable/apps/$p.svg usr/share/icons/hicolor/48x48/apps/$p.png \
        usr/share/metainfo/org.example.$p.metainfo.xml; do
        [ -s "$root/$f" ] || fail "$p: the package has no /$f"
    done
    [ -x "$root/usr/bin/$p" ] || fail "$p: /usr/bin/$p is not executable"
    launcher="$root/usr/share/applications/$p.desktop"
    [ "$(sed -n 's/^Exec=//p' "$launcher" 2>/dev/null)" = "/usr/bin/$p --from-desktop" ] ||
        fail "$p: the packaged launcher does not start /usr/bin/$p"
    if ! msg=$(desktop-file-validate --no-hints "$launcher" 2>&1) || [ -n "$msg" ]; then
        fail "$p: desktop-file-validate: $msg"
    fi
    # The program unpacked from the package starts on the headless host and
    # QUIT ends it with 0.
    printf 'key Space\nwait 5\nkey Up Enter\n' > "$work/quit"
    mkdir -p "$work/stories-$p"
    "$root/usr/bin/$p" --headless --dir "$work/stories-$p" --script "$work/quit" > /dev/null 2> "$work/run.log" ||
        fail "$p: the packaged program did not run to QUIT: $(cat "$work/run.log")"
done

# A software centre's view: the metainfo, each with the launcher it names.
if ! msg=$(appstreamcli validate-tree --no-net "$root" 2>&1); then
    fail "appstreamcli validate-tree: $msg"
fi

# The libraries the programs link are the package's dependencies.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libcairo2 libcups2 libx11-6 libstdc++6; do
    [[ ",$depends," == *[\ ,]${lib}[\ ,\(]* ]] || fail "Depends does not name $lib: $depends"
done

# kibo-web: the page `make web` built, file for file and byte for byte, all
# of it data for a web server to send (no file executable), and nothing
# outside its folder but the package's doc folder.
web_root="$work/web-root"
page="$web_root/usr/share/kibo/web"
if dpkg-deb -x "$web_deb" "$web_root"; then
    for f in index.html es/index.html kibo.js kibo.wasm es/kibo.js es/kibo.wasm sw.js \
        manifest.webmanifest es/manifest.webmanifest fflate.js; do
        [ -s "$page/$f" ] || fail "kibo-web: the package has no /usr/share/kibo/web/$f"
    done
    if [ ! -s "$site/index.html" ]; then
        fail "kibo-web: no page in $site to compare with (make web builds it)"
    elif ! diff -r "$site" "$page" > "$work/web.diff" 2>&1; then
        fail "kibo-web: the packaged page is not the one make web built in $site:"
        cat "$work/web.diff" >&2
    fi
    executable=$(find "$page" -type f -perm /111 -printf '%P ')
    [ -z "$executable" ] || fail "kibo-web: files of the page are executable: $executable"
    outside=$(cd "$web_root" && find . -mindepth 1 |
        grep -vxE '\./usr(/share(/kibo|/doc)?)?|\./usr/share/kibo/web(/.*)?|\./usr/share/doc/kibo-web(/.*)?')
    [ -z "$outside" ] || fail "kibo-web: installs outside /usr/share/kibo/web and its doc folder: $outside"
else
    fail "dpkg-deb -x $web_deb"
fi
[ "$(dpkg-deb -f "$web_deb" Architecture)" = all ] || fail "kibo-web: not Architecture: all"

# lintian, on the binary packages and on the source (debian/ itself).
lint=$(lintian --fail-on error,warning "${changes[0]}" "${dscs[0]}" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "lintian (exit $status): $(printf '%s\n' "$lint" | grep -v '^running with root privileges')"

[ "$failures" -eq 0 ] && echo "package test: passed"
exit "$failures"
