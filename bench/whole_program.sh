#!/usr/bin/env bash
# whole_program.sh [BUILD_DIR]: whole-program figures of the bingo program on
# its card, under a private Xvfb, on both SDL 1.2 builds. Not a test: it
# measures and prints, and asserts nothing.
#
# For each build it plays to the card twice, as a user would (list
# lists/platformer.txt, seed 1234, Space), then measures for 10 s:
#   - build/bingo itself: CPU time per second (utime + stime from
#     /proc/PID/stat) and peak resident memory (VmHWM from /proc/PID/status);
#   - build/frame_probe, the same program logging the time of each
#     presented frame: the mean presentation rate, the worst interval, and
#     how many frames followed the one before within 2 ms (a pass of the
#     frame limiter that did not wait).
# With BINGO_BENCH_FULL_SCREEN=1 it measures in full screen (Alt+Enter on the
# card).
# Goals on an idle machine: at most 2% of one core, 20 MB, 60 +- 0.2 frames
# a second, no interval above 20 ms. Builds with: cmake --build BUILD_DIR
# --target bingo frame_probe.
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

# play_to_card: from the window's appearance to the card.
play_to_card() {
    local window
    window=$(find_window)
    sleep 3.5  # the intro lasts 2.3 s from the window's appearance
    xdotool windowfocus --sync "$window"
    xdotool type --delay 60 "lists/platformer.txt"
    press Return
    xdotool type --delay 60 "1234"
    press Return
    sleep 1.5
    press space
    sleep 1.5  # the frame glides to the centre cell and the grid fades
    if [[ -n ${BINGO_BENCH_FULL_SCREEN:-} ]]; then
        xdotool key alt+Return
        sleep 1
    fi
}

cpu_ticks() {  # utime + stime of PID, in clock ticks
    # Fields after the command name, which is in parentheses and may hold blanks.
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}

thread_ticks() {  # PID: "TID TICKS NAME" for each thread
    local task
    for task in /proc/"$1"/task/*; do
        echo "${task##*/} $(cpu_ticks "$1/task/${task##*/}") $(tr -d ' ' <"$task/comm")"
    done
}

# The window as it is now, as a PNG, so the figures can be seen to be taken
# on the card.
save_window() {  # FILE
    local window
    window=$(find_window)
    xwd -id "$window" -nobdrs -silent | convert xwd:- "png:$1"
}

measure_cpu_and_memory() {  # BUILD_DIR
    "$1/bingo" >"$program_output" 2>&1 &
    local pid=$!
    play_to_card
    save_window "$shot"
    local ticks_per_second ticks_before ticks_after start end threads_before threads_after
    ticks_per_second=$(getconf CLK_TCK)
    threads_before=$(thread_ticks "$pid")
    ticks_before=$(cpu_ticks "$pid")
    start=$(date +%s.%N)
    sleep "$measure_seconds"
    ticks_after=$(cpu_ticks "$pid")
    threads_after=$(thread_ticks "$pid")
    end=$(date +%s.%N)
    local peak
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v t="$((ticks_after - ticks_before))" -v hz="$ticks_per_second" -v s="$start" -v e="$end" -v kb="$peak" \
        'BEGIN { printf "  CPU: %.2f %% of one core   peak resident (VmHWM): %.1f MB\n",
                        100 * t / hz / (e - s), kb / 1024 }'
    # Threads in the order they were made: the main thread first, then the
    # application thread, the event-timer thread and any of the libraries.
    join <(echo "$threads_before" | sort) <(echo "$threads_after" | sort) | sort -n |
        awk -v hz="$ticks_per_second" -v s="$start" -v e="$end" -v main="$pid" '
            {
                # Joined: TID, ticks before, name, ticks after, name.
                line = line sprintf("%s%s %.1f", (NR > 1 ? ", " : ""), ($1 == main ? "main" : $1 " " $3),
                                    100 * ($4 - $2) / hz / (e - s))
            }
            END { print "  per thread, % of one core: " line }'
    echo "  the card as measured: $shot"
}

measure_frames() {  # BUILD_DIR
    local log
    log=$(mktemp)
    "$1/frame_probe" "$log" >"$program_output" 2>&1 &
    local pid=$!
    play_to_card
    local first last
    first=$(wc -l <"$log")
    sleep "$measure_seconds"
    last=$(wc -l <"$log")
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    sed -n "$((first + 1)),${last}p" "$log" | awk '
        NR == 1 { start = $1 }
        NR > 1 { gap = $1 - previous; if (gap > worst) worst = gap; if (gap < 2000) near++ }
        { previous = $1; n = NR }
        END {
            if (n < 2) { print "  no frames presented"; exit 1 }
            printf "  frames: %.2f a second (%d frames)   worst interval: %.1f ms   frames < 2 ms after the last: %d\n",
                   (n - 1) * 1e6 / (previous - start), n, worst / 1000, near
        }'
    rm -f "$log"
}

if [[ ${1:-} == --inside-xvfb ]]; then
    build_dir=$2
    shot=$3
    program_output=$(mktemp)
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
    measure_cpu_and_memory "$build_dir"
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
# The build puts the sample lists beside the program; a program copied
# elsewhere (a build to compare with) needs its own copy.
if [[ ! -d $build_dir/lists ]]; then
    mkdir -p "$build_dir/lists"
    cp "$root"/lists/*.txt "$build_dir/lists/"
fi

shots=$(mktemp -d)
echo "Load average before: $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) cores"
echo "Classic SDL 1.2:"
"$root/tests/e2e/with_xvfb.sh" "$0" --inside-xvfb "$build_dir" "$shots/card-classic.png"
echo "SDL 1.2 on SDL2 (sdl12-compat):"
LD_LIBRARY_PATH=$compat_dir "$root/tests/e2e/with_xvfb.sh" "$0" --inside-xvfb "$build_dir" "$shots/card-compat.png"
echo "Goals: <= 2 % of one core, <= 20 MB, 60 +- 0.2 frames a second, no interval above 20 ms"
