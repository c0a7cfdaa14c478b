#!/usr/bin/env bash
# wine_program.sh [PROGRAM_FOLDER]: figures of the Windows bingo.exe under
# Wine in a private Xvfb, with a fresh Wine prefix and a warm wineserver.
# Not a test: it measures and prints, and asserts nothing. Wine adds its own
# cost, so the CPU figures say little about a real Windows machine. Beside
# the program runs gdi_floor.exe (bench/gdi_floor.cpp), a bare loop that
# shows the rows the card changes, whole and stretched by GDI: the way
# bingo.exe showed its frames before it sent only the changed areas, widened
# to the window's factor itself. It was the floor under the program; now it
# is what that way costs under Wine, with nothing of the program around it.
#   - start: from `wine bingo.exe` to its window on the screen, five times;
#   - the File prompt, nothing typed, for 10 s: CPU and wake-ups a second
#     (context switches) of the process and of each thread;
#   - on the card (lists/platformer.txt, seed 1234, given on the command
#     line) with global keys off, with global keys on (Enter on the title
#     screen before Space) and with all 25 objectives marked (Space on each
#     cell, moving on with Right, which wraps), each for 10 s: CPU time a
#     second of the process and of each thread (utime + stime from
#     /proc/PID/task/*/stat), wake-ups a second, and over the same 10 s the
#     CPU of the wineserver, of Wine's other processes in the prefix (its
#     desktop, services) and of the Xvfb;
#   - the same card in frame_probe.exe, bingo.exe logging the time of each
#     presented frame (bench/frame_probe_win32.cpp): the mean rate, the
#     worst interval, frames within 2 ms of the one before, frames skipped,
#     as bench/whole_program.sh gives them for the Linux build;
#   - gdi_floor.exe beside each card for 10 s, showing the bands of rows
#     that card changes each frame (one band of 20 rows, the cursor frame's,
#     on a fresh card; five bands, 52 rows, when all are marked: its
#     --fresh and --marked): the same figures as bingo.exe's, and its frame
#     rate;
#   - in a play of its own (the trace would slow a measured one), Wine's
#     relay trace of winmm.timeBeginPeriod and timeEndPeriod from the start
#     to the card: how many calls of each, and how many periods are still
#     held on the card.
# A Wine thread also switches out while it waits for each reply of the
# wineserver, so its context switches count those round trips as well as
# its wake-ups; gdi_floor.exe's show how many showing the frames alone makes.
# PROGRAM_FOLDER holds bingo.exe and lists/ (default: build-windows), and
# frame_probe.exe and gdi_floor.exe, which scripts/build-windows builds
# beside it (their parts are left out where they are missing).
#
# Options, as environment variables:
#   BINGO_BENCH_LIST, BINGO_BENCH_SEED: the list and seed (default
#     lists/platformer.txt and 1234).
#   BINGO_BENCH_CARDS='off on marked': the cards to measure: global keys
#     off, on, and all cells marked (global keys off).
#   BINGO_BENCH_SCALE=N: `--scale N` for bingo.exe and frame_probe.exe and
#     gdi_floor.exe, on a 1920x1080 screen (larger where the window needs
#     it) unless BINGO_XVFB_SCREEN names one; without it, Wine's display
#     scale of 96 dots an inch gives 1 on a 1024x768 screen.
#   BINGO_BENCH_FLOOR_ROWS: gdi_floor.exe's rows for every card instead of
#     the card's own, for example '--bands 30' (every row, in 30 bands) or
#     '--bands 1 --band-rows 240' (the whole page in one).
#   BINGO_BENCH_START_RUNS=5, BINGO_BENCH_PROMPT=1, BINGO_BENCH_FLOOR=1,
#     BINGO_BENCH_RELAY=1: how many start-up timings, and whether to measure
#     the prompt, the floor and the relay trace (0 leaves them out).
#   BINGO_BENCH_SECONDS=10: how long each figure is measured; a longer
#     time evens out more of what else the machine does. CPU times are the
#     scheduler's own (schedstat), to the microsecond.
#   BINGO_BENCH_SUMMARY=FILE: each figure also appended to FILE as one line
#     of NAME=VALUE fields (bench/windows_beside_linux.sh reads them).
# The machine's load average is printed beside each 10 s: on a busy machine
# every figure is worse.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/figures.sh"
measure_seconds=${BINGO_BENCH_SECONDS:-10}
list=${BINGO_BENCH_LIST:-lists/platformer.txt}
seed=${BINGO_BENCH_SEED:-1234}
scale=${BINGO_BENCH_SCALE:-0}
read -r -a cards <<<"${BINGO_BENCH_CARDS:-off on marked}"
# The program's window is "Untitled" until its caption is set.
bingo_caption="Untitled|Tavrick's BINGO!"
floor_caption="gdi floor"

# ---- outside: the private X server -----------------------------------------

if [[ ${1:-} != --inside-xvfb ]]; then
    folder=$(cd "${1:-$root/build-windows}" && pwd)
    if [[ ! -f $folder/bingo.exe || ! -d $folder/lists ]]; then
        echo "wine_program.sh: no bingo.exe with lists/ in $folder; scripts/build-windows builds them" >&2
        exit 1
    fi
    for card in "${cards[@]}"; do
        case $card in
        off | on | marked) ;;
        *)
            echo "wine_program.sh: no card named $card (off, on, marked)" >&2
            exit 2
            ;;
        esac
    done
    screen=${BINGO_XVFB_SCREEN:-1024x768x24}
    [[ $scale != 0 ]] && screen=$(screen_for_scale "$scale")
    echo "bingo.exe of $folder under $(wine --version 2>/dev/null || echo Wine)," \
         "list $list, seed $seed, $([[ $scale != 0 ]] && echo "--scale $scale" || echo "the display's scale")," \
         "on a screen of $screen ($(nproc) cores)"
    BINGO_XVFB_SCREEN=$screen exec "$root/tests/e2e/with_xvfb.sh" "$0" --inside-xvfb "$folder"
fi

# ---- inside: a Wine prefix of its own ---------------------------------------

folder=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/bingo-bench-wine.XXXXXX")
work=$(mktemp -d "${TMPDIR:-/tmp}/bingo-bench-wine-work.XXXXXX")
shots=$(mktemp -d "${TMPDIR:-/tmp}/bingo-bench-wine-cards.XXXXXX")
export WINEPREFIX=$prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv=d;winebus.sys,wineusb.sys=d"
# wineserver -k ends every process of this prefix and no other.
trap 'wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; rm -rf "$prefix" "$work"' EXIT
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i >/dev/null 2>&1
# The relay trace, when asked for with WINEDEBUG=+relay, shows only these.
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ \
    /d 'winmm.timeBeginPeriod;winmm.timeEndPeriod' /f >/dev/null 2>&1
cd "$folder"

milliseconds() { date +%s%3N; }

press() {  # press KEY: down, held like a hand holds it, up
    xdotool keydown "$1"
    sleep 0.06
    xdotool keyup "$1"
    sleep 0.05
}

# The processes of this run's Wine prefix, Wine's own among them: other
# people's Wine programs on this machine run in other prefixes.
prefix_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        if grep -qzxF "WINEPREFIX=$prefix" "$environ" 2>/dev/null; then
            echo "$pid"
        fi
    done
}

# The process of the prefix named NAME (as Linux names it: the .exe's
# name), once it is there.
prefix_process() {  # NAME
    local pid
    for _ in $(seq 500); do
        for pid in $(prefix_processes); do
            if [[ $(cat "/proc/$pid/comm" 2>/dev/null) == "$1" ]]; then
                echo "$pid"
                return 0
            fi
        done
        sleep 0.02
    done
    echo "wine_program.sh: no process $1 in the Wine prefix" >&2
    return 1
}

# Polled every 20 ms: xdotool's own --sync looks far less often.
window_of_program() {  # CAPTION (an extended regular expression)
    local found
    for _ in $(seq 1500); do
        if found=$(xdotool search --onlyvisible --name "^($1)\$" 2>/dev/null); then
            echo "${found%%$'\n'*}"
            return 0
        fi
        sleep 0.02
    done
    echo "wine_program.sh: no window named $1" >&2
    return 1
}

# launch EXE ARGS...: starts EXE from the program folder through wine and
# waits for its window; sets window, pid (the Windows process) and launcher
# (the wine command).
launch() {
    local caption=$bingo_caption
    [[ $1 == gdi_floor.exe ]] && caption=$floor_caption
    wine "./$1" "${@:2}" >"$work/wine-output" 2>&1 &
    launcher=$!
    window=$(window_of_program "$caption")
    pid=$(prefix_process "$1")
}

# finish: ends what launch started, by its process IDs.
finish() {
    kill -KILL "$pid" 2>/dev/null || true
    kill "$launcher" 2>/dev/null || true
    wait "$launcher" 2>/dev/null || true
}

# A file's name as a Windows program under Wine knows it: drive Z: is the
# root of the Unix file system.
windows_path() {
    local name=$1
    echo "Z:${name//\//\\}"
}

program_options=()
[[ $scale != 0 ]] && program_options=(--scale "$scale")

# to_card CARD: from the title screen to the card, global keys off or on, or
# off with every cell marked; the cursor rests on the centre cell after.
to_card() {
    xdotool windowfocus --sync "$window"
    if [[ $1 == on ]]; then
        press Return
        sleep 0.3
    fi
    press space
    sleep 2  # the frame glides to the centre cell and the grid fades
    if [[ $1 == marked ]]; then
        for _ in $(seq 25); do
            press space
            press Right
        done
        sleep 1.5  # the last glide
    fi
}

save_window() {  # FILE: the window as it is now, so the figures can be seen to be taken on the card
    xwd -id "$window" -silent | convert xwd:- "png:$1" 2>/dev/null || true
}

summary() {  # FIELD=VALUE...
    [[ -n ${BINGO_BENCH_SUMMARY:-} ]] || return 0
    echo "system=wine scale=$scale $*" >>"$BINGO_BENCH_SUMMARY"
}

# cpu_times_of PID...: "PID TIME NAME" for each that is still there.
cpu_times_of() {
    local one time
    for one in "$@"; do
        time=$(cpu_time "$one" 2>/dev/null) || continue
        echo "$one $time $(cat "/proc/$one/comm" 2>/dev/null || echo gone)"
    done
}

# measure WHAT FIELDS: $pid and what runs beside it for 10 s: per thread,
# the process, the wineserver, Wine's other processes in the prefix and the
# X server. FIELDS (NAME=VALUE...) name it in the summary.
measure() {
    local what=$1 fields=$2
    local server x_server others load start end before after beside_before beside_after
    # Debian's is wineserver64.
    server=$(for one in $(prefix_processes); do
                 if [[ $(cat "/proc/$one/comm" 2>/dev/null) == wineserver* ]]; then echo "$one"; fi
             done | head -n 1)
    x_server=$(x_server_pid)
    mapfile -t others < <(prefix_processes | grep -vx -e "$pid" -e "$server")
    load=$(load_average)
    before=$(thread_counts "$pid")
    beside_before=$(cpu_times_of "$server" "$x_server" "${others[@]}")
    start=$(date +%s.%N)
    sleep "$measure_seconds"
    end=$(date +%s.%N)
    after=$(thread_counts "$pid")
    beside_after=$(cpu_times_of "$server" "$x_server" "${others[@]}")
    echo "  $what, $measure_seconds s (load average $load):"
    # Threads: TID TIME SWITCHES NAME, before then after. The Windows main
    # thread is the process's first.
    local figures
    figures=$(awk -v hz="$cpu_units_per_second" -v s="$start" -v e="$end" -v main="$pid" '
        NR == FNR { time_before[$1] = $2; switches[$1] = $3; next }
        {
            cpu = 100 * ($2 - time_before[$1]) / hz / (e - s); wake = ($3 - switches[$1]) / (e - s)
            total += cpu; wakes += wake
            if ($1 == main) { name = "main " $4; main_wakes = wake } else name = $1 " " $4
            if (cpu > 0.05 || wake > 1) printf "  thread %-22s %5.2f%% of a core, %6.1f wake-ups/s\n", name, cpu, wake
        }
        END {
            printf "  process                       %5.2f%% of a core, %6.1f wake-ups/s (main thread %.1f)\n",
                   total, wakes, main_wakes
            printf "=%.2f %.1f %.1f\n", total, wakes, main_wakes
        }' <(echo "$before") <(echo "$after"))
    grep -v '^=' <<<"$figures"
    local program_cpu wakes main_wakes
    read -r program_cpu wakes main_wakes <<<"$(grep '^=' <<<"$figures" | tr -d =)"
    # Beside it: PID TIME NAME, before then after.
    local beside
    beside=$(awk -v hz="$cpu_units_per_second" -v s="$start" -v e="$end" -v server="$server" -v x="$x_server" \
                 -v program="$program_cpu" '
        NR == FNR { time_before[$1] = $2; next }
        ($1 in time_before) {
            cpu = 100 * ($2 - time_before[$1]) / hz / (e - s)
            if ($1 == server) server_cpu = cpu
            else if ($1 == x) x_cpu = cpu
            else {
                others += cpu
                if (cpu >= 0.05) list = list sprintf("%s%s %.1f", (list == "" ? "" : ", "), $3, cpu)
            }
        }
        END {
            printf "  wineserver: %.2f %%   Xvfb: %.2f %%   Wine'"'"'s other processes: %.2f %%%s\n",
                   server_cpu, x_cpu, others, (list == "" ? "" : " (" list ")")
            printf "  program + wineserver + Xvfb: %.2f %% of a core (with the other processes: %.2f %%)\n",
                   program + server_cpu + x_cpu, program + server_cpu + x_cpu + others
            printf "=server=%.2f x=%.2f others=%.2f total=%.2f\n", server_cpu, x_cpu, others, program + server_cpu + x_cpu
        }' <(echo "$beside_before") <(echo "$beside_after"))
    grep -v '^=' <<<"$beside"
    summary "$fields cpu=$program_cpu $(grep '^=' <<<"$beside" | cut -c 2-) wakeups=$wakes main_wakeups=$main_wakes" \
            "load=${load%% *}"
}

# measure_frames LOG FIELDS: the frames logged over the next 10 s.
measure_frames() {
    local log=$1 fields=$2 first last load figures
    load=$(load_average)
    first=$(wc -l <"$log")
    sleep "$measure_seconds"
    last=$(wc -l <"$log")
    echo "  frames, $measure_seconds s (load average $load):"
    : >"$work/figures"
    frame_figures "$log" "$first" "$last" "$work/figures" || true
    local rate worst near skipped
    if read -r rate worst near skipped <"$work/figures"; then
        summary "$fields rate=$rate worst_ms=$worst near=$near skipped=$skipped load=${load%% *}"
    fi
}

card_words() {  # CARD
    case $1 in
    off) echo "global keys off" ;;
    on) echo "global keys on" ;;
    marked) echo "all 25 cells marked, global keys off" ;;
    esac
}

start_runs=${BINGO_BENCH_START_RUNS:-5}
if ((start_runs > 0)); then
    echo "== start: wine bingo.exe to its window (warm wineserver)"
    for run in $(seq "$start_runs"); do
        started=$(milliseconds)
        launch bingo.exe
        echo "run $run: $(($(milliseconds) - started)) ms"
        finish
    done
fi

if [[ ${BINGO_BENCH_PROMPT:-1} != 0 ]]; then
    echo "== the File prompt, waiting, nothing typed"
    launch bingo.exe "${program_options[@]}"
    sleep 3.5  # the intro lasts 2.3 s from the window's appearance
    xdotool windowfocus --sync "$window"
    sleep 1  # the prompt's first blink
    measure "bingo.exe at the File prompt" "program=bingo.exe what=prompt"
    finish
fi

for card in "${cards[@]}"; do
    keys=off
    [[ $card == on ]] && keys=on
    marks=fresh
    [[ $card == marked ]] && marks=marked
    echo "== on the card: $(card_words "$card")"
    launch bingo.exe "${program_options[@]}" "$list" "$seed"
    sleep 8  # the intro, then the title screen
    to_card "$card"
    save_window "$shots/card-$card.png"
    measure "bingo.exe on the card" "program=bingo.exe what=card keys=$keys card=$marks"
    echo "  the card as measured: $shots/card-$card.png"
    finish

    if [[ -f frame_probe.exe ]]; then
        log=$work/frames-$card.log
        launch frame_probe.exe "$(windows_path "$log")" "${program_options[@]}"
        sleep 3.5  # the intro
        xdotool windowfocus --sync "$window"
        xdotool type --delay 60 "$list"
        press Return
        xdotool type --delay 60 "$seed"
        press Return
        sleep 1.5
        to_card "$card"
        echo "  frame_probe.exe on the same card:"
        measure_frames "$log" "program=frame_probe.exe what=frames keys=$keys card=$marks"
        finish
    else
        echo "  (no frame_probe.exe in $folder: frames not measured)"
    fi

    if [[ ${BINGO_BENCH_FLOOR:-1} != 0 ]]; then
        if [[ -f gdi_floor.exe ]]; then
            floor_options=("${program_options[@]}")
            if [[ -n ${BINGO_BENCH_FLOOR_ROWS:-} ]]; then
                read -r -a floor_rows <<<"$BINGO_BENCH_FLOOR_ROWS"
                floor_options+=("${floor_rows[@]}")
            elif [[ $card == marked ]]; then
                floor_options+=(--marked)
            else
                floor_options+=(--fresh)
            fi
            log=$work/floor-$card.log
            launch gdi_floor.exe "${floor_options[@]}" --log "$(windows_path "$log")"
            sleep 2
            echo "  gdi_floor.exe ${floor_options[*]} beside it, the floor:"
            first=$(wc -l <"$log")
            measure "gdi_floor.exe" "program=gdi_floor.exe what=floor keys=$keys card=$marks"
            last=$(wc -l <"$log")
            : >"$work/figures"
            frame_figures "$log" "$first" "$last" "$work/figures" || true
            if read -r rate worst near skipped <"$work/figures"; then
                summary "program=gdi_floor.exe what=floor_frames keys=$keys card=$marks rate=$rate worst_ms=$worst" \
                        "near=$near"
            fi
            finish
        else
            echo "  (no gdi_floor.exe in $folder: the floor not measured)"
        fi
    fi
done

if [[ ${BINGO_BENCH_RELAY:-1} != 0 ]]; then
    echo "== timer resolution: Wine's relay trace of winmm.timeBeginPeriod and timeEndPeriod, start to card"
    relay=$work/relay.log
    WINEDEBUG=+relay wine ./bingo.exe "${program_options[@]}" "$list" "$seed" >/dev/null 2>"$relay" &
    launcher=$!
    window=$(window_of_program "$bingo_caption")
    pid=$(prefix_process bingo.exe)
    sleep 8
    to_card off
    begins=$(grep -c 'Call winmm\.timeBeginPeriod' "$relay" || true)
    ends=$(grep -c 'Call winmm\.timeEndPeriod' "$relay" || true)
    echo "  Call winmm.timeBeginPeriod: $begins   Call winmm.timeEndPeriod: $ends   held on the card: $((begins - ends))"
    grep -o 'Call winmm\.time[A-Za-z]*Period([^)]*)' "$relay" | sort | uniq -c | sed 's/^/   /' || true
    if ! grep -q 'Call ' "$relay"; then
        echo "  (the trace shows no calls at all: is this Wine's relay tracing working?)"
    fi
    summary "program=bingo.exe what=relay begin=$begins end=$ends held=$((begins - ends))"
    finish
fi
