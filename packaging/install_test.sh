#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it from there:
#   install_test.sh BUILD_DIR [CMAKE]
# bingo-card deals and checks an installed sample list, the desktop entry,
# icons, manual pages and documents are in place, and the installed program,
# started through its games/ link, enters its own folder, where its lists are.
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

for file in games/bingo-card lib/games/bingo/bingo lib/games/bingo/lists/puzzle.txt \
    lib/games/bingo/lists/platformer.txt share/applications/org.example.bingo.desktop \
    share/metainfo/org.example.bingo.metainfo.xml share/man/man6/bingo.6.gz share/man/man6/bingo-card.6.gz \
    share/doc/bingo/objective-files.md share/doc/bingo/copyright share/doc/bingo/changelog.Debian.gz; do
    [[ -f $prefix/$file ]] || fail "$file is not installed"
done
for size in 16 32 48 64 128 256; do
    [[ -f $prefix/share/icons/hicolor/${size}x${size}/apps/org.example.bingo.png ]] ||
        fail "no ${size}x${size} icon"
done
[[ -L $prefix/games/bingo ]] || fail "games/bingo is not a link"
[[ $(readlink "$prefix/games/bingo") != /* ]] || fail "games/bingo is an absolute link"
[[ $(readlink -f "$prefix/games/bingo") == $(readlink -f "$prefix/lib/games/bingo/bingo") ]] ||
    fail "games/bingo does not lead to lib/games/bingo/bingo"

# The card tool works from the prefix on an installed list.
card="$("$prefix/games/bingo-card" "$prefix/lib/games/bingo/lists/puzzle.txt" 7)"
grep -qx "Bingo for Falling Blocks Puzzle by The Bingo Crew   v.1.0" <<<"$card" || fail "no header in: $card"
grep -qx "Seed is  7" <<<"$card" || fail "no seed line in: $card"
[[ $(grep -c '^ *[0-9][0-9]*  ' <<<"$card") -eq 25 ]] || fail "not 25 numbered cells in: $card"
json="$("$prefix/games/bingo-card" --json "$prefix/lib/games/bingo/lists/puzzle.txt" --seeds 1..3)"
[[ $(wc -l <<<"$json") -eq 3 ]] || fail "not three JSON lines: $json"
"$prefix/games/bingo-card" --check "$prefix/lib/games/bingo/lists/puzzle.txt" >/dev/null || fail "the sample list does not check clean"

# The program, started through the link from elsewhere, takes its own folder
# as working directory, so the typed name lists/puzzle.txt reaches the list.
cd /
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DISPLAY= "$prefix/games/bingo" >/dev/null 2>&1 &
program_pid=$!
folder="$(readlink -f "$prefix/lib/games/bingo")"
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
