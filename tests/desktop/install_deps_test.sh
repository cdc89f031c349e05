#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/install-deps against a package database of the test's own (dpkg-query,
# apt-get and id stand-ins on PATH): which packages count as installed, which
# part needs which, and the apt-get line it runs as root.
#   install_deps_test.sh path/to/scripts/install-deps
set -uo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install-deps test: $*" >&2; exit 1; }

mkdir "$work/bin"
# Every package is installed but those that $work/status names, with their status.
cat > "$work/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
shift 2  # -W -f=...
for p in "$@"; do
    line=$(grep "^$p " "$STATUS_FILE")
    if [ "$line" = "$p unknown" ]; then
        echo "dpkg-query: no packages found matching $p" >&2
    else
        echo "${line:-$p install ok installed}"
    fi
done
EOF
cat > "$work/bin/id" <<'EOF'
#!/usr/bin/env bash
echo "$FAKE_UID"
EOF
cat > "$work/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "$*" >> "$APT_LOG"
EOF
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" STATUS_FILE="$work/status" APT_LOG="$work/apt.log" FAKE_UID=1000

# run [ARGS...]: the script's exit code in $rc, what it said in $out.
run() {
    out=$("$script" "$@" 2>&1)
    rc=$?
}

# case: STATUS LINES (|-separated) ARGS -> the exit code and the missing packages
while IFS=';' read -r statuses args want_rc want_missing; do
    tr '|' '\n' <<<"$statuses" > "$work/status"
    # shellcheck disable=SC2086  # the arguments are words
    run $args
    what="with '$statuses' and '$args'"
    [ "$rc" = "$want_rc" ] || fail "$what: exit code $rc, not $want_rc: $out"
    if [ -z "$want_missing" ]; then
        [ -z "$out" ] || fail "$what: said '$out' with nothing missing"
    else
        grep -qxF "  sudo apt-get install $want_missing" <<<"$out" || fail "$what: not the line for $want_missing: $out"
    fi
done <<'EOF'
cmake install ok installed;;0;
cmake install ok triggers-pending|man-db install ok triggers-awaited|lintian hold ok installed;--test;0;
cmake install ok half-configured|libnotify-dev deinstall ok config-files;;1;cmake libnotify-dev
libpaper-dev unknown|googletest unknown;;1;libpaper-dev
libpaper-dev unknown|googletest unknown;--test;1;libpaper-dev googletest
googletest install ok unpacked;;0;
emscripten unknown|lintian unknown;;0;
emscripten unknown|lintian unknown;--deb;1;lintian
emscripten unknown|lintian unknown;--web;1;emscripten
emscripten unknown|lintian unknown;--deb --web;1;lintian emscripten
emscripten unknown|lintian unknown|googletest unknown;--test;1;lintian emscripten googletest
EOF

run --web-and-more
[ "$rc" = 2 ] || fail "an unknown part: exit code $rc, not 2"

# As root: the missing ones through apt-get, which waits for dpkg's lock.
echo "libnotify-dev unknown" > "$work/status"
FAKE_UID=0 run
[ "$rc" = 0 ] || fail "as root: exit code $rc: $out"
grep -qx "update -qq" "$work/apt.log" || fail "as root: no apt-get update: $(cat "$work/apt.log")"
grep -qE -- "^install -y .*-o DPkg::Lock::Timeout=[0-9]+ libnotify-dev$" "$work/apt.log" ||
    fail "as root: not the install line: $(cat "$work/apt.log")"
echo "install-deps test: passed"
