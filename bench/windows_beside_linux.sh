#!/usr/bin/env bash
# windows_beside_linux.sh [LINUX_BUILD_DIR [WINDOWS_PROGRAM_FOLDER]]: the
# Windows build under Wine and the Linux build measured in one run, on the
# same list, seed and machine, card by card, so that the two can be set side
# by side: for each card (global keys off, on, all 25 cells marked) first
# bench/whole_program.sh on the Linux build, then bench/wine_program.sh on
# the Windows one; the File prompt, Wine's start-up timings and its relay
# trace of the timer resolution only once. Then one table of the figures
# and the ratios between them. Not a test: it measures and prints, and
# asserts nothing.
#
# LINUX_BUILD_DIR defaults to build/, WINDOWS_PROGRAM_FOLDER to
# build-windows/. Options, as environment variables: BINGO_BENCH_LIST,
# BINGO_BENCH_SEED and BINGO_BENCH_SECONDS as for both scripts;
# BINGO_BENCH_SCALE=N for `--scale N` on both; BINGO_BENCH_CARDS='off on
# marked'; BINGO_BENCH_BUILDS, the SDL builds of the Linux program to run
# (default classic).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
linux_build=$(cd "${1:-$root/build}" && pwd)
windows_folder=$(cd "${2:-$root/build-windows}" && pwd)
read -r -a cards <<<"${BINGO_BENCH_CARDS:-off on marked}"
scale=${BINGO_BENCH_SCALE:-0}

summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
export BINGO_BENCH_SUMMARY=$summary
export BINGO_BENCH_BUILDS=${BINGO_BENCH_BUILDS:-classic}

first=1
for card in "${cards[@]}"; do
    echo "######## card: $card"
    linux=(env -u BINGO_BENCH_GLOBAL_KEYS -u BINGO_BENCH_MARKED -u BINGO_BENCH_SCALES)
    [[ $card == on ]] && linux+=(BINGO_BENCH_GLOBAL_KEYS=1)
    [[ $card == marked ]] && linux+=(BINGO_BENCH_MARKED=1)
    [[ $scale != 0 ]] && linux+=(BINGO_BENCH_SCALES="$scale")
    "${linux[@]}" BINGO_BENCH_PROMPT=$first "$root/bench/whole_program.sh" "$linux_build"
    BINGO_BENCH_CARDS=$card BINGO_BENCH_START_RUNS=$((first * 5)) BINGO_BENCH_PROMPT=$first \
        BINGO_BENCH_RELAY=$first "$root/bench/wine_program.sh" "$windows_folder"
    first=0
done

echo
echo "######## side by side (CPU in % of one core; wake-ups a second, the main thread's in brackets)"
awk '
    function field(name,    i, pair) {
        for (i = 1; i <= NF; i++) { split($i, pair, "="); if (pair[1] == name) return pair[2] }
        return ""
    }
    function ratio(a, b) { return (b > 0 ? sprintf("%.2f", a / b) : "-") }
    {
        system_ = field("system"); what = field("what")
        card = field("card") "/" field("keys")
        who = (system_ == "linux" ? "linux-" field("build") : field("program"))
        key = who SUBSEP what SUBSEP card
        cpu[key] = field("cpu"); total[key] = field("total"); x[key] = field("x"); server[key] = field("server")
        wakes[key] = field("wakeups"); main_wakes[key] = field("main_wakeups"); load[key] = field("load")
        rate[key] = field("rate"); worst[key] = field("worst_ms")
        if (what == "prompt") prompt = prompt sprintf("  %-18s %6.1f (%.1f)   load %s\n", who, field("wakeups"),
                                                     field("main_wakeups"), field("load"))
        if (what == "relay") relay = sprintf("  bingo.exe, start to card: timeBeginPeriod %s, timeEndPeriod %s, held on the card %s\n",
                                             field("begin"), field("end"), field("held"))
        if (what == "card" && !(card in seen)) { seen[card] = 1; cards[++ncards] = card }
        if (system_ == "linux" && !(who in seen_build)) { seen_build[who] = 1; builds[++nbuilds] = who }
    }
    END {
        for (c = 1; c <= ncards; c++) {
            card = cards[c]
            split(card, parts, "/")
            printf "card %s, global keys %s:\n", parts[1], parts[2]
            exe = "bingo.exe" SUBSEP "card" SUBSEP card
            floor = "gdi_floor.exe" SUBSEP "floor" SUBSEP card
            frames = "frame_probe.exe" SUBSEP "frames" SUBSEP card
            floor_frames = "gdi_floor.exe" SUBSEP "floor_frames" SUBSEP card
            for (b = 1; b <= nbuilds; b++) {
                linux = builds[b] SUBSEP "card" SUBSEP card
                linux_frames = builds[b] SUBSEP "frames" SUBSEP card
                printf "  %-18s CPU %5s  + X server %5s = %5s   wake-ups %6s (%s)   frames %s, worst %s ms   load %s\n",
                       builds[b], cpu[linux], x[linux], total[linux], wakes[linux], main_wakes[linux],
                       rate[linux_frames], worst[linux_frames], load[linux]
            }
            printf "  %-18s CPU %5s  + wineserver %5s + X server %5s = %5s   wake-ups %6s (%s)   frames %s, worst %s ms   load %s\n",
                   "bingo.exe (Wine)", cpu[exe], server[exe], x[exe], total[exe], wakes[exe], main_wakes[exe],
                   rate[frames], worst[frames], load[exe]
            printf "  %-18s CPU %5s  + wineserver %5s + X server %5s = %5s   wake-ups %6s (%s)   frames %s, worst %s ms   load %s\n",
                   "gdi_floor.exe", cpu[floor], server[floor], x[floor], total[floor], wakes[floor], main_wakes[floor],
                   rate[floor_frames], worst[floor_frames], load[floor]
            for (b = 1; b <= nbuilds; b++) {
                linux = builds[b] SUBSEP "card" SUBSEP card
                printf "  bingo.exe / %s: %s (the processes alone), %s (with their servers)\n",
                       builds[b], ratio(cpu[exe], cpu[linux]), ratio(total[exe], total[linux])
                printf "  gdi_floor.exe / %s: %s (the processes alone), %s (with their servers)\n",
                       builds[b], ratio(cpu[floor], cpu[linux]), ratio(total[floor], total[linux])
            }
            printf "  bingo.exe / gdi_floor.exe: %s (the processes alone), %s (with their servers)\n",
                   ratio(cpu[exe], cpu[floor]), ratio(total[exe], total[floor])
        }
        if (prompt != "") printf "at the File prompt, waiting, wake-ups a second (main thread):\n%s", prompt
        if (relay != "") printf "timer resolution (Wine relay trace):\n%s", relay
    }' "$summary"
