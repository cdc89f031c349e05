#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make uninstall` after `make install`, run by the Makefile of the source
# tree that scripts/build-deb copied (the test desktop_package_build), with
# that package's release build as the Makefile's: an install into a prefix
# that already holds other programs' files and folders, twice, and one
# staged under a DESTDIR beside it. Uninstalling the prefix must give back
# exactly what was there before, and keep a file put since into a folder the
# install made; it must not touch the staged install, nor remove anything
# when asked for a place nothing was installed to; the staged install then
# goes too, leaving nothing under its DESTDIR.
#   uninstall_test.sh OUT_DIR
set -uo pipefail

out=$(realpath "$1")
shopt -s nullglob
trees=("$out"/kibo-*/)
[ "${#trees[@]}" -eq 1 ] || { echo "FAIL: no source tree in $out" >&2; exit 1; }
tree=${trees[0]%/}
builds=("$tree"/obj-*/)
[ "${#builds[@]}" -eq 1 ] || { echo "FAIL: no build folder in $tree" >&2; exit 1; }
build=${builds[0]%/}
shopt -u nullglob
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# kibo_make TARGET DESTDIR PREFIX: the tree's make TARGET, its output in
# $work/make.log.
kibo_make() {
    make --no-print-directory -C "$tree" "$1" BUILD_RELEASE="$build" DESTDIR="$2" PREFIX="$3" > "$work/make.log" 2>&1
}
# Everything under FOLDER, files and folders, one a line with its type.
listing() { (cd "$1" && find . -mindepth 1 -printf '%y %p\n' | LC_ALL=C sort); }
# same WHAT EXPECTED ACTUAL: the listings are equal.
same() {
    if [ "$2" != "$3" ]; then
        fail "$1 (- expected, + found):"
        diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | grep '^[<>]' | sed 's/^</-/;s/^>/+/' >&2
    fi
}

# A prefix with a blank in its name, as a home folder may have, where other
# programs are already installed; share/metainfo is there but empty.
prefix="$work/Mi casa/.local"
mkdir -p "$prefix/bin" "$prefix/share/applications" "$prefix/share/icons/hicolor/48x48/apps" \
    "$prefix/share/man/man1" "$prefix/share/metainfo"
for f in bin/other-program share/applications/other.desktop share/icons/hicolor/index.theme \
    share/icons/hicolor/48x48/apps/other.png share/man/man1/other.1; do
    echo "not Kibo's" > "$prefix/$f"
done
before=$(listing "$prefix")

kibo_make install "" "$prefix" || { cat "$work/make.log" >&2; exit 1; }
for f in bin/kibo bin/kibo_es share/applications/kibo.desktop share/icons/hicolor/256x256/apps/kibo.png \
    share/man/man1/kibo_es.1 share/metainfo/org.example.kibo.metainfo.xml; do
    [ -f "$prefix/$f" ] || fail "make install put no $f in the prefix"
done
# Installing again forgets nothing the first install made.
kibo_make install "" "$prefix" || { cat "$work/make.log" >&2; exit 1; }
# A file the user puts since into a folder the install made.
echo "the user's" > "$prefix/share/icons/hicolor/256x256/apps/mine.png"

stage="$work/stage"
kibo_make install "$stage" /usr || { cat "$work/make.log" >&2; exit 1; }
[ -x "$stage/usr/bin/kibo" ] || fail "make install DESTDIR=$stage PREFIX=/usr staged no /usr/bin/kibo"
staged=$(listing "$stage")

# Nothing was installed to /usr/local under the stage: nothing is removed.
if kibo_make uninstall "$stage" /usr/local; then
    fail "make uninstall of a place nothing was installed to succeeded"
elif ! grep -q "nothing was installed to $stage/usr/local" "$work/make.log"; then
    fail "make uninstall of a place nothing was installed to does not say so: $(cat "$work/make.log")"
fi
same "a failed make uninstall changed the staged install" "$staged" "$(listing "$stage")"

kibo_make uninstall "" "$prefix" || { cat "$work/make.log" >&2; exit 1; }
expected=$(printf '%s\n' "$before" "d ./share/icons/hicolor/256x256" "d ./share/icons/hicolor/256x256/apps" \
    "f ./share/icons/hicolor/256x256/apps/mine.png" | LC_ALL=C sort)
same "make uninstall did not give the prefix back as it was" "$expected" "$(listing "$prefix")"
same "make uninstall of the prefix changed the staged install" "$staged" "$(listing "$stage")"

# Uninstalling again: nothing is recorded any more.
if kibo_make uninstall "" "$prefix"; then
    fail "a second make uninstall of the same place succeeded"
fi

kibo_make uninstall "$stage" /usr || { cat "$work/make.log" >&2; exit 1; }
same "make uninstall DESTDIR=$stage PREFIX=/usr left files behind" "" "$(listing "$stage")"

[ "$failures" -eq 0 ] && echo "uninstall test: passed"
exit "$failures"
