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
#   - build/frame_probe, the same program logging the time of each
#     presented frame: the mean presentation rate, the worst interval, how
#     many frames followed the one before within 2 ms (a pass of the frame
#     limiter that did not wait), and how many frames were replaced by a
#     newer one before the main thread showed them (skipped).
# In the first play it also times key to echo with build/key_echo_latency,
# from outside the program (keys through XTEST, the window's pixels read at
# each change it reports through DAMAGE), so any build of the program is
# measured alike: 20 letters and Backspaces at the File prompt, and after
# the 10 s, 20 Right and Left arrows on the card (windowed only).
# With BINGO_BENCH_FULL_SCREEN=1 it measures in full screen (Alt+Enter on the
# card). BINGO_BENCH_ARGS gives build/bingo options (split at blanks), for
# example BINGO_BENCH_ARGS='--scale 3' with BINGO_XVFB_SCREEN=1920x1080x24,
# a screen that holds the window at 3; the frame probe runs without them.
# With BINGO_BENCH_GLOBAL_KEYS=1 it measures the card with global keys
# on (Enter on the title screen), where the card follows the keyboard of the
# whole X server; key to echo on the card is then not timed.
# Goals on an idle machine, global keys off and on: at most 1.2% of one core,
# at most 150 wake-ups a second for the whole process, 60.0 +- 0.1 frames a
# second with no interval above 20 ms, peak resident memory at most 15 MB,
# key-to-echo latency no worse than before. The machine's load average is printed before each build
# is measured: on a busy machine every figure is worse. Builds with:
# cmake --build BUILD_DIR --target bingo frame_probe key_echo_latency
# bingo_sample_lists.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
measure_seconds=10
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

# play_from_prompt_to_card: from the File prompt, its entry empty, to the card.
play_from_prompt_to_card() {
    xdotool type --delay 60 "lists/platformer.txt"
    press Return
    xdotool type --delay 60 "1234"
    press Return
    sleep 1.5
    if [[ -n ${BINGO_BENCH_GLOBAL_KEYS:-} ]]; then
        press Return
        sleep 0.3
    fi
    press space
    sleep 1.5  # the frame glides to the centre cell and the grid fades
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
    if [[ $place == card && -n ${BINGO_BENCH_GLOBAL_KEYS:-} ]]; then
        echo "  key to echo on the card: not measured with global keys on"
        return 0
    fi
    figures=$("$echo_tool" "$place") || return 1
    echo "  $figures"
}

cpu_ticks() {  # utime + stime of PID, in clock ticks
    # Fields after the command name, which is in parentheses and may hold blanks.
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}

# thread_counts PID: "TID TICKS SWITCHES NAME" for each thread, by TID: CPU
# time in clock ticks, and context switches, voluntary and involuntary, each
# of which is a wake-up of the thread.
thread_counts() {
    local task
    for task in /proc/"$1"/task/*; do
        echo "${task##*/} $(cpu_ticks "$1/task/${task##*/}")" \
             "$(awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n }' "$task/status")" \
             "$(tr -d ' ' <"$task/comm")"
    done | sort -n
}

# The window as it is now, as a PNG, so the figures can be seen to be taken
# on the card.
save_window() {  # FILE
    local window
    window=$(find_window)
    xwd -id "$window" -nobdrs -silent | convert xwd:- "png:$1"
}

measure_cpu_memory_wakeups_and_echo() {  # BUILD_DIR
    local options
    read -r -a options <<<"${BINGO_BENCH_ARGS:-}"
    "$1/bingo" "${options[@]}" >"$program_output" 2>&1 &
    local pid=$!
    wait_for_prompt
    measure_echo prompt
    play_from_prompt_to_card
    save_window "$shot"
    local ticks_per_second ticks_before ticks_after start end threads_before threads_after
    ticks_per_second=$(getconf CLK_TCK)
    threads_before=$(thread_counts "$pid")
    ticks_before=$(cpu_ticks "$pid")
    start=$(date +%s.%N)
    sleep "$measure_seconds"
    ticks_after=$(cpu_ticks "$pid")
    threads_after=$(thread_counts "$pid")
    end=$(date +%s.%N)
    local peak
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    measure_echo card
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v t="$((ticks_after - ticks_before))" -v hz="$ticks_per_second" -v s="$start" -v e="$end" -v kb="$peak" \
        'BEGIN { printf "  CPU: %.2f %% of one core   peak resident (VmHWM): %.1f MB\n",
                        100 * t / hz / (e - s), kb / 1024 }'
    # Threads in the order they were made: the main thread first, then the
    # application thread, the event-timer thread and any of the libraries.
    # A thread made during the measurement counts from nothing; one that
    # ended during it is missing from the figures.
    awk -v hz="$ticks_per_second" -v s="$start" -v e="$end" -v main="$pid" '
        # Before: TID, ticks, switches, name.
        NR == FNR { ticks[$1] = $2; switches[$1] = $3; next }
        {
            name = ($1 == main ? "main" : $1 " " $4)
            separator = (FNR > 1 ? ", " : "")
            cpu = cpu sprintf("%s%s %.1f", separator, name, 100 * ($2 - ticks[$1]) / hz / (e - s))
            wakeups = wakeups sprintf("%s%s %.0f", separator, name, ($3 - switches[$1]) / (e - s))
            all_wakeups += $3 - switches[$1]
        }
        END {
            printf "  wake-ups (context switches): %.0f a second\n", all_wakeups / (e - s)
            print "  per thread, % of one core: " cpu
            print "  per thread, wake-ups a second: " wakeups
        }' <(echo "$threads_before") <(echo "$threads_after")
    echo "  the card as measured: $shot"
}

measure_frames() {  # BUILD_DIR
    local log
    log=$(mktemp)
    "$1/frame_probe" "$log" >"$program_output" 2>&1 &
    local pid=$!
    wait_for_prompt
    play_from_prompt_to_card
    local first last
    first=$(wc -l <"$log")
    sleep "$measure_seconds"
    last=$(wc -l <"$log")
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    sed -n "$((first + 1)),${last}p" "$log" | awk '
        NR == 1 { start = $1; skipped_before = $3 }
        NR > 1 { gap = $1 - previous; if (gap > worst) worst = gap; if (gap < 2000) near++ }
        { previous = $1; n = NR; skipped = $3 - skipped_before }
        END {
            if (n < 2) { print "  no frames presented"; exit 1 }
            printf "  frames: %.2f a second (%d frames)   worst interval: %.1f ms   frames < 2 ms after the last: %d\n",
                   (n - 1) * 1e6 / (previous - start), n, worst / 1000, near
            # A probe that logs no third column (an older program) skips nothing it could tell.
            printf "  frames replaced before they were shown (skipped): %d\n", skipped
        }'
    rm -f "$log"
}

if [[ ${1:-} == --inside-xvfb ]]; then
    build_dir=$2
    shot=$3
    program_output=$(mktemp)
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
    echo_tool=$4
    measure_cpu_memory_wakeups_and_echo "$build_dir"
    measure_frames "$build_dir"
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
[[ -n ${BINGO_BENCH_ARGS:-} ]] && echo "bingo $BINGO_BENCH_ARGS on a screen of ${BINGO_XVFB_SCREEN:-1024x768x24}"
echo "Classic SDL 1.2 (load average $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) cores):"
"$root/tests/e2e/with_xvfb.sh" "$0" --inside-xvfb "$build_dir" "$shots/card-classic.png" "$echo_tool"
echo "SDL 1.2 on SDL2, sdl12-compat (load average $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) cores):"
LD_LIBRARY_PATH=$compat_dir "$root/tests/e2e/with_xvfb.sh" "$0" --inside-xvfb "$build_dir" "$shots/card-compat.png" "$echo_tool"
echo "Goals: <= 1.2 % of one core, <= 150 wake-ups a second, 60.0 +- 0.1 frames a second," \
     "no interval above 20 ms, <= 15 MB, key to echo no worse than before"
