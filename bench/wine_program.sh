#!/usr/bin/env bash
# wine_program.sh [PROGRAM_FOLDER]: figures of the Windows bingo.exe under
# Wine in a private Xvfb, with a fresh Wine prefix and a warm wineserver.
# Not a test: it measures and prints, and asserts nothing. Wine adds its own
# cost, so the CPU figures say little about a real Windows machine.
#   - start: from `wine bingo.exe` to its window on the screen, five times;
#   - on the card (lists/platformer.txt, seed 1234) for 10 s: CPU time a
#     second of the process and of each thread (utime + stime from
#     /proc/PID/task/*/stat), and wake-ups a second (context switches).
# PROGRAM_FOLDER holds bingo.exe and lists/ (default: build-windows).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=$(cd "${1:-$root/build-windows}" && pwd)
measure_seconds=10

if [[ ${BINGO_BENCH_INSIDE_XVFB-} != 1 ]]; then
    export BINGO_BENCH_INSIDE_XVFB=1
    exec xvfb-run -a -s '-screen 0 1024x768x24 -nolisten tcp' "$0" "$folder"
fi

prefix=$(mktemp -d "${TMPDIR:-/tmp}/bingo-bench-wine.XXXXXX")
export WINEPREFIX=$prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv=d;winebus.sys,wineusb.sys=d"
trap 'wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; rm -rf "$prefix"' EXIT
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i >/dev/null 2>&1
cd "$folder"

milliseconds() { date +%s%3N; }

# The process Wine runs bingo.exe in: its command line starts with the
# program's name (the wine that started it has gone by then).
program_pid() {
    pgrep -n -f '^\./bingo\.exe'
}

# Polled every 20 ms: xdotool's own --sync looks far less often.
window_of_program() {
    local found
    for _ in $(seq 1500); do
        if found=$(xdotool search --onlyvisible --name "^(Untitled|Tavrick's BINGO!)\$" 2>/dev/null); then
            echo "${found%%$'\n'*}"
            return 0
        fi
        sleep 0.02
    done
    return 1
}

echo "== start: wine bingo.exe to its window (warm wineserver)"
for run in 1 2 3 4 5; do
    started=$(milliseconds)
    wine ./bingo.exe >/dev/null 2>&1 &
    window=$(window_of_program)
    echo "run $run: $(($(milliseconds) - started)) ms"
    pkill -f 'bingo\.exe' || true
    wait || true
done

echo "== on the card for ${measure_seconds} s"
wine ./bingo.exe lists/platformer.txt 1234 >/dev/null 2>&1 &
window=$(window_of_program)
sleep 8  # the intro, then the title screen
xdotool windowfocus --sync "$window" key space
sleep 2
pid=$(program_pid)
ticks=$(getconf CLK_TCK)

thread_times() {  # one line a thread: tid name cpu-ticks switches
    local task name stat switches
    for task in /proc/"$pid"/task/*; do
        name=$(cat "$task/comm")
        stat=$(sed 's/.*) //' "$task/stat")
        switches=$(awk '/ctxt_switches/ {sum += $2} END {print sum}' "$task/status")
        echo "${task##*/} $name $(echo "$stat" | awk '{print $12 + $13}') $switches"
    done
}

before=$(thread_times)
sleep "$measure_seconds"
after=$(thread_times)
join <(sort <<<"$before") <(sort <<<"$after") | awk -v s="$measure_seconds" -v hz="$ticks" '
    { cpu = ($6 - $3) / hz / s * 100; wake = ($7 - $4) / s; total += cpu; wakes += wake
      if (cpu > 0.05 || wake > 1) printf "  thread %-16s %5.2f%% of a core, %6.1f wake-ups/s\n", $2, cpu, wake }
    END { printf "  process          %5.2f%% of a core, %6.1f wake-ups/s\n", total, wakes }'
xdotool windowfocus --sync "$window" key Escape
wait || true
