#!/usr/bin/env bash
# whole_program.sh [BUILD_DIR]: whole-program figures of the bingo program on
# its card, under a private Xvfb, on both SDL 1.2 builds. Not a test: it
# measures and prints, and asserts nothing.
#
# For each build it plays to the card twice, as a user would (list
# lists/platformer.txt, seed 1234, Space), then measures for 10 s:
#   - build/bingo itself: CPU time per second (utime + stime from
#     /proc/PID/stat), peak resident memory (VmHWM from /proc/PID/status)
#     and wake-ups a second (voluntary + involuntary context switches from
#     /proc/PID/task/*/status), for the whole process and per thread;
#   - the X server (the private Xvfb) over the same 10 s: its CPU time per
#     second, and the program's and the server's together ("program + X
#     server"), since every frame the program shows is work for the server;
#   - build/frame_probe, the same program logging the time of each
#     presented frame: the mean presentation rate, the worst interval, how
#     many frames followed the one before within 2 ms (a pass of the frame
#     limiter that did not wait), and how many frames were replaced by a
#     newer one before they were shown (skipped).
# In the first play it also measures, before anything is typed, the program
# waiting at the File prompt for 10 s (its wake-ups a second, whole process
# and per thread, and its CPU), and times key to echo with
# build/key_echo_latency, from outside the program (keys through XTEST, the
# window's pixels read at each change it reports through DAMAGE), so any
# build of the program is measured alike: 20 letters and Backspaces at the
# File prompt, and after the 10 s, 20 Right and Left arrows on the card
# (windowed only).
#
# Options, as environment variables:
#   BINGO_BENCH_LIST, BINGO_BENCH_SEED: the list and seed typed at the
#     prompts (default lists/platformer.txt and 1234).
#   BINGO_BENCH_GLOBAL_KEYS=1: the card with global keys on (Enter on the
#     title screen), where the card follows the keyboard of the whole X
#     server; key to echo on the card is then not timed.
#   BINGO_BENCH_MARKED=1: all 25 objectives marked before the 10 s (Space on
#     each cell, the cursor moved on with Right, which wraps from the last
#     cell to the first), so that every cell changes colour each pass; key
#     to echo on the card is then not timed (the marks change the pixels it
#     watches).
#   BINGO_BENCH_SCALES='1 2 3': each build measured at each of these scales
#     in turn (`--scale N` for the program and the frame probe alike), on a
#     1920x1080 screen, or a larger one where the window needs it, unless
#     BINGO_XVFB_SCREEN names one.
#   BINGO_BENCH_FULL_SCREEN=1: measured in full screen (Alt+Enter on the
#     card).
#   BINGO_BENCH_ARGS: build/bingo options (split at blanks), for example
#     BINGO_BENCH_ARGS='--scale 3' with BINGO_XVFB_SCREEN=1920x1080x24, a
#     screen that holds the window at 3; the frame probe runs without them.
#   BINGO_BENCH_BUILDS='classic compat': the SDL builds to measure (default
#     both).
#   BINGO_BENCH_PROMPT=0: the File prompt's 10 s left out.
#   BINGO_BENCH_SECONDS=10: how long each figure is measured; a longer
#     time evens out more of what else the machine does. CPU times are the
#     scheduler's own (schedstat), to the microsecond.
#   BINGO_BENCH_SUMMARY=FILE: each figure also appended to FILE as one line
#     of NAME=VALUE fields (bench/windows_beside_linux.sh reads them).
# Key to echo is timed only at the page's own size: without BINGO_BENCH_ARGS
# and at scale 1.
#
# Goals on an idle machine, global keys off and on: at most 1.2% of one core,
# at most 150 wake-ups a second for the whole process, 60.0 +- 0.1 frames a
# second with no interval above 20 ms, peak resident memory at most 15 MB,
# key-to-echo latency no worse than before. The machine's load average is
# printed before each build is measured and beside each 10 s: on a busy
# machine every figure is worse. Builds with:
# cmake --build BUILD_DIR --target bingo frame_probe key_echo_latency
# bingo_sample_lists.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/figures.sh"
measure_seconds=${BINGO_BENCH_SECONDS:-10}
list=${BINGO_BENCH_LIST:-lists/platformer.txt}
seed=${BINGO_BENCH_SEED:-1234}
# SDL 1.2 on SDL2 (Debian's libsdl1.2-compat), for this machine's architecture.
compat_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/sdl12-compat

# ---- inside the Xvfb: one measurement -------------------------------------

press() {  # press KEY: down, held like a hand holds it, up
    xdotool keydown "$1"
    sleep 0.06
    xdotool keyup "$1"
    sleep 0.05
}

# The program's window, once it is there. A window that goes away while
# xdotool looks (SDL makes and drops one at start-up) fails a search: retry.
find_window() {
    local tries found
    for tries in $(seq 300); do
        if found=$(xdotool search --onlyvisible --name "^Tavrick's BINGO!\$" 2>/dev/null) && [[ -n $found ]]; then
            echo "${found%%$'\n'*}"
            return 0
        fi
        sleep 0.1
    done
    echo "whole_program.sh: the program's window did not appear; the program wrote:" >&2
    cat "$program_output" >&2
    ps -o pid,stat,etime,args --ppid $$ >&2 || true
    return 1
}

# wait_for_prompt: from the window's appearance to the File prompt, with the
# keyboard focus on the window.
wait_for_prompt() {
    local window
    window=$(find_window)
    sleep 3.5  # the intro lasts 2.3 s from the window's appearance
    xdotool windowfocus --sync "$window"
}

# mark_all_cells: from the card's cursor at rest, Space on each of the 25
# cells; Right moves on through the rows and wraps from the last cell to the
# first, so the cursor ends where it started.
mark_all_cells() {
    local cell
    for cell in $(seq 25); do
        press space
        press Right
    done
    sleep 1.5  # the last glide
}

# play_from_prompt_to_card: from the File prompt, its entry empty, to the card.
play_from_prompt_to_card() {
    xdotool type --delay 60 "$list"
    press Return
    xdotool type --delay 60 "$seed"
    press Return
    sleep 1.5
    if [[ -n ${BINGO_BENCH_GLOBAL_KEYS:-} ]]; then
        press Return
        sleep 0.3
    fi
    press space
    sleep 1.5  # the frame glides to the centre cell and the grid fades
    if [[ -n ${BINGO_BENCH_MARKED:-} ]]; then
        mark_all_cells
    fi
    if [[ -n ${BINGO_BENCH_FULL_SCREEN:-} ]]; then
        xdotool key alt+Return
        sleep 1
    fi
}

# measure_echo PLACE: key-to-echo latency at the File prompt or on the card
# (key_echo_latency leaves both as it found them).
measure_echo() {
    local place=$1 figures
    if [[ $place == card && -n ${BINGO_BENCH_FULL_SCREEN:-} ]]; then
        echo "  key to echo on the card: not measured in full screen"
        return 0
    fi
    # The echo tool reads the page at its own size.
    if [[ -n ${BINGO_BENCH_ARGS:-} ]]; then
        echo "  key to echo ($place): not measured with program options"
        return 0
    fi
    if ((${scale:-0} > 1)); then
        echo "  key to echo ($place): not measured at scale $scale"
        return 0
    fi
    if [[ $place == card && -n ${BINGO_BENCH_GLOBAL_KEYS:-} ]]; then
        echo "  key to echo on the card: not measured with global keys on"
        return 0
    fi
    if [[ $place == card && -n ${BINGO_BENCH_MARKED:-} ]]; then
        echo "  key to echo on the card: not measured on the marked card"
        return 0
    fi
    figures=$("$echo_tool" "$place") || return 1
    echo "  $figures"
}

# The window as it is now, as a PNG, so the figures can be seen to be taken
# on the card.
save_window() {  # FILE
    local window
    window=$(find_window)
    xwd -id "$window" -nobdrs -silent | convert xwd:- "png:$1"
}

# summary FIELD=VALUE...: one line of BINGO_BENCH_SUMMARY, with what names
# this measurement in front.
summary() {
    [[ -n ${BINGO_BENCH_SUMMARY:-} ]] || return 0
    echo "system=linux build=$build_name scale=${scale:-0} keys=$([[ -n ${BINGO_BENCH_GLOBAL_KEYS:-} ]] && echo on || echo off)" \
         "card=$([[ -n ${BINGO_BENCH_MARKED:-} ]] && echo marked || echo fresh) $*" >>"$BINGO_BENCH_SUMMARY"
}

# The per-thread figures of a measurement: the lines before and after, as
# thread_counts prints them, and the time between. Leaves "WAKE-UPS
# MAIN-THREAD-WAKE-UPS" (a second) in $figures_file.
print_threads() {  # BEFORE AFTER START END PID
    awk -v hz="$cpu_units_per_second" -v s="$3" -v e="$4" -v main="$5" -v out="$figures_file" '
        # Before: TID, CPU time, switches, name.
        NR == FNR { time_before[$1] = $2; switches[$1] = $3; next }
        {
            name = ($1 == main ? "main" : $1 " " $4)
            separator = (FNR > 1 ? ", " : "")
            cpu = cpu sprintf("%s%s %.2f", separator, name, 100 * ($2 - time_before[$1]) / hz / (e - s))
            wakeups = wakeups sprintf("%s%s %.0f", separator, name, ($3 - switches[$1]) / (e - s))
            all_wakeups += $3 - switches[$1]
            if ($1 == main) main_wakeups = $3 - switches[$1]
        }
        END {
            printf "  wake-ups (context switches): %.0f a second\n", all_wakeups / (e - s)
            print "  per thread, % of one core: " cpu
            print "  per thread, wake-ups a second: " wakeups
            printf "%.1f %.1f\n", all_wakeups / (e - s), main_wakeups / (e - s) > out
        }' <(echo "$1") <(echo "$2")
}

# measure_prompt PID: the program waiting at the File prompt, nothing typed.
measure_prompt() {
    local pid=$1 threads_before threads_after cpu_before cpu_after start end load all main
    sleep 1  # the prompt's first blink
    load=$(load_average)
    threads_before=$(thread_counts "$pid")
    cpu_before=$(cpu_time "$pid")
    start=$(date +%s.%N)
    sleep "$measure_seconds"
    cpu_after=$(cpu_time "$pid")
    threads_after=$(thread_counts "$pid")
    end=$(date +%s.%N)
    echo "  at the File prompt, waiting $measure_seconds s (load average $load):"
    awk -v t="$((cpu_after - cpu_before))" -v hz="$cpu_units_per_second" -v s="$start" -v e="$end" \
        'BEGIN { printf "  CPU: %.2f %% of one core\n", 100 * t / hz / (e - s) }'
    print_threads "$threads_before" "$threads_after" "$start" "$end" "$pid"
    read -r all main <"$figures_file"
    summary "what=prompt wakeups=$all main_wakeups=$main load=${load%% *}"
}

measure_cpu_memory_wakeups_and_echo() {  # BUILD_DIR
    "$1/bingo" "${program_options[@]}" >"$program_output" 2>&1 &
    local pid=$!
    wait_for_prompt
    if [[ ${BINGO_BENCH_PROMPT:-1} != 0 ]]; then
        measure_prompt "$pid"
    fi
    measure_echo prompt
    play_from_prompt_to_card
    save_window "$shot"
    local units_per_second cpu_before cpu_after start end threads_before threads_after
    local x_server x_before x_after load all main
    units_per_second=$cpu_units_per_second
    x_server=$(x_server_pid)
    load=$(load_average)
    threads_before=$(thread_counts "$pid")
    cpu_before=$(cpu_time "$pid")
    x_before=$(cpu_time "$x_server")
    start=$(date +%s.%N)
    sleep "$measure_seconds"
    cpu_after=$(cpu_time "$pid")
    x_after=$(cpu_time "$x_server")
    threads_after=$(thread_counts "$pid")
    end=$(date +%s.%N)
    local peak
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    measure_echo card
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    echo "  on the card, $measure_seconds s (load average $load):"
    awk -v t="$((cpu_after - cpu_before))" -v hz="$units_per_second" -v s="$start" -v e="$end" -v kb="$peak" \
        'BEGIN { printf "  CPU: %.2f %% of one core   peak resident (VmHWM): %.1f MB\n",
                        100 * t / hz / (e - s), kb / 1024 }'
    awk -v t="$((cpu_after - cpu_before))" -v x="$((x_after - x_before))" -v hz="$units_per_second" \
        -v s="$start" -v e="$end" \
        'BEGIN { printf "  X server (Xvfb): %.2f %% of one core   program + X server: %.2f %%\n",
                        100 * x / hz / (e - s), 100 * (t + x) / hz / (e - s) }'
    # Threads in the order they were made: the main thread first, then the
    # application thread, the event-timer thread and any of the libraries.
    # A thread made during the measurement counts from nothing; one that
    # ended during it is missing from the figures.
    print_threads "$threads_before" "$threads_after" "$start" "$end" "$pid"
    read -r all main <"$figures_file"
    echo "  the card as measured: $shot"
    summary "$(awk -v t="$((cpu_after - cpu_before))" -v x="$((x_after - x_before))" -v hz="$units_per_second" \
                   -v s="$start" -v e="$end" -v kb="$peak" \
                   'BEGIN { printf "what=card cpu=%.2f x=%.2f total=%.2f peak_mb=%.1f",
                                   100 * t / hz / (e - s), 100 * x / hz / (e - s), 100 * (t + x) / hz / (e - s), kb / 1024 }')" \
            "wakeups=$all main_wakeups=$main load=${load%% *}"
}

measure_frames() {  # BUILD_DIR
    local log
    log=$(mktemp)
    "$1/frame_probe" "$log" "${probe_options[@]}" >"$program_output" 2>&1 &
    local pid=$!
    wait_for_prompt
    play_from_prompt_to_card
    local first last load rate worst near skipped
    load=$(load_average)
    first=$(wc -l <"$log")
    sleep "$measure_seconds"
    last=$(wc -l <"$log")
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    echo "  frame probe, $measure_seconds s on the card (load average $load):"
    : >"$figures_file"
    frame_figures "$log" "$first" "$last" "$figures_file" || true
    if read -r rate worst near skipped <"$figures_file"; then
        summary "what=frames rate=$rate worst_ms=$worst near=$near skipped=$skipped load=${load%% *}"
    fi
    rm -f "$log"
}

if [[ ${1:-} == --inside-xvfb ]]; then
    build_dir=$2
    shot=$3
    echo_tool=$4
    build_name=$5
    scale=$6
    program_output=$(mktemp)
    figures_file=$(mktemp)
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
    read -r -a program_options <<<"${BINGO_BENCH_ARGS:-}"
    probe_options=()
    if [[ $scale != 0 ]]; then
        program_options+=(--scale "$scale")
        probe_options+=(--scale "$scale")
    fi
    measure_cpu_memory_wakeups_and_echo "$build_dir"
    measure_frames "$build_dir"
    rm -f "$program_output" "$figures_file"
    exit 0
fi

# ---- outside: both SDL builds ---------------------------------------------

build_dir=$(cd "${1:-$root/build}" && pwd)
for program in bingo frame_probe; do
    if [[ ! -x $build_dir/$program ]]; then
        echo "whole_program.sh: no $build_dir/$program;" \
             "build it with: cmake --build $build_dir --target bingo frame_probe" >&2
        exit 1
    fi
done
# The echo is timed from outside the program, so a build to compare with that
# predates key_echo_latency borrows this tree's.
echo_tool=$build_dir/key_echo_latency
[[ -x $echo_tool ]] || echo_tool=$root/build/key_echo_latency
if [[ ! -x $echo_tool ]]; then
    echo "whole_program.sh: no key_echo_latency in $build_dir or $root/build;" \
         "build it with: cmake --build $build_dir --target key_echo_latency" >&2
    exit 1
fi
# The build puts the sample lists beside the program; a program copied
# elsewhere (a build to compare with) needs its own copy.
if [[ ! -d $build_dir/lists ]]; then
    mkdir -p "$build_dir/lists"
    cp "$root"/lists/*.txt "$build_dir/lists/"
fi

shots=$(mktemp -d)
read -r -a builds <<<"${BINGO_BENCH_BUILDS:-classic compat}"
read -r -a scales <<<"${BINGO_BENCH_SCALES:-0}"
echo "list $list, seed $seed; card: global keys $([[ -n ${BINGO_BENCH_GLOBAL_KEYS:-} ]] && echo on || echo off)," \
     "$([[ -n ${BINGO_BENCH_MARKED:-} ]] && echo "all 25 cells marked" || echo "none marked")"
[[ -n ${BINGO_BENCH_ARGS:-} ]] && echo "bingo $BINGO_BENCH_ARGS on a screen of ${BINGO_XVFB_SCREEN:-1024x768x24}"
for scale in "${scales[@]}"; do
    screen=${BINGO_XVFB_SCREEN:-1024x768x24}
    if [[ $scale != 0 ]]; then
        screen=$(screen_for_scale "$scale")
        echo "== scale $scale (--scale $scale) on a screen of $screen"
    fi
    for build in "${builds[@]}"; do
        case $build in
        classic)
            echo "Classic SDL 1.2 (load average $(load_average) on $(nproc) cores):"
            BINGO_XVFB_SCREEN=$screen "$root/tests/e2e/with_xvfb.sh" "$0" --inside-xvfb "$build_dir" \
                "$shots/card-classic-$scale.png" "$echo_tool" classic "$scale"
            ;;
        compat)
            echo "SDL 1.2 on SDL2, sdl12-compat (load average $(load_average) on $(nproc) cores):"
            BINGO_XVFB_SCREEN=$screen LD_LIBRARY_PATH=$compat_dir "$root/tests/e2e/with_xvfb.sh" "$0" --inside-xvfb \
                "$build_dir" "$shots/card-compat-$scale.png" "$echo_tool" compat "$scale"
            ;;
        *)
            echo "whole_program.sh: no SDL build named $build (classic, compat)" >&2
            exit 2
            ;;
        esac
    done
done
echo "Goals: <= 1.2 % of one core, <= 150 wake-ups a second, 60.0 +- 0.1 frames a second," \
     "no interval above 20 ms, <= 15 MB, key to echo no worse than before"
