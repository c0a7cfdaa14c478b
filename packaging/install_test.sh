#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it from there:
#   install_test.sh BUILD_DIR [CMAKE]
# bingo-card deals and checks an installed sample list, the desktop entry and
# icons are in place, and the installed program, started through its bin/
# link, enters its own folder, where its lists are.
set -euo pipefail

build="$1"
cmake_command="${2:-cmake}"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/bingo-install-XXXXXX")"
program_pid=""
finish() {
    if [[ -n $program_pid ]]; then kill -KILL "$program_pid" 2>/dev/null || true; fi
    rm -rf "$prefix"
}
trap finish EXIT

fail() {
    echo "install test: $*" >&2
    exit 1
}

"$cmake_command" --install "$build" --prefix "$prefix" >/dev/null

for file in bin/bingo-card lib/bingo/bingo lib/bingo/lists/puzzle.txt lib/bingo/lists/platformer.txt \
    share/applications/bingo.desktop share/icons/hicolor/32x32/apps/bingo.png \
    share/icons/hicolor/64x64/apps/bingo.png share/doc/bingo/objective-files.md; do
    [[ -e $prefix/$file ]] || fail "$file is not installed"
done
[[ -L $prefix/bin/bingo ]] || fail "bin/bingo is not a link"
[[ $(readlink -f "$prefix/bin/bingo") == $(readlink -f "$prefix/lib/bingo/bingo") ]] ||
    fail "bin/bingo does not lead to lib/bingo/bingo"

# The card tool works from the prefix on an installed list.
card="$("$prefix/bin/bingo-card" "$prefix/lib/bingo/lists/puzzle.txt" 7)"
grep -qx "Bingo for Falling Blocks Puzzle by The Bingo Crew   v.1.0" <<<"$card" || fail "no header in: $card"
grep -qx "Seed is  7" <<<"$card" || fail "no seed line in: $card"
[[ $(grep -c '^ *[0-9][0-9]*  ' <<<"$card") -eq 25 ]] || fail "not 25 numbered cells in: $card"
json="$("$prefix/bin/bingo-card" --json "$prefix/lib/bingo/lists/puzzle.txt" --seeds 1..3)"
[[ $(wc -l <<<"$json") -eq 3 ]] || fail "not three JSON lines: $json"
"$prefix/bin/bingo-card" --check "$prefix/lib/bingo/lists/puzzle.txt" >/dev/null || fail "the sample list does not check clean"

# The program, started through the link from elsewhere, takes its own folder
# as working directory, so the typed name lists/puzzle.txt reaches the list.
cd /
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DISPLAY= "$prefix/bin/bingo" >/dev/null 2>&1 &
program_pid=$!
folder="$(readlink -f "$prefix/lib/bingo")"
for _ in $(seq 1 100); do
    [[ $(readlink -f "/proc/$program_pid/cwd" 2>/dev/null) == "$folder" ]] && break
    sleep 0.1
done
[[ $(readlink -f "/proc/$program_pid/cwd" 2>/dev/null) == "$folder" ]] ||
    fail "the installed program's working directory is not $folder"
[[ -f "/proc/$program_pid/cwd/lists/puzzle.txt" ]] || fail "lists/puzzle.txt is not reachable from the program's folder"
kill -KILL "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=""
echo "install test: installed into a temporary prefix and used from there"
