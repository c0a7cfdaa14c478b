# What bench/whole_program.sh and bench/wine_program.sh read from a running
# process and from a frame log; sourced, not run.

load_average() {
    cut -d ' ' -f 1-3 /proc/loadavg
}

# CPU time is read from the scheduler's own account (schedstat), in
# nanoseconds, rather than from utime and stime, which count in clock ticks
# of 10 ms: a 10 s figure of about 1 % would be a handful of ticks.
cpu_units_per_second=1000000

cpu_time() {  # CPU time of PID (its live threads together) or of PID/task/TID, in microseconds
    local tasks=("/proc/$1")
    [[ $1 == */task/* ]] || tasks=(/proc/"$1"/task/*)
    awk '{ ns += $1 } END { printf "%.0f\n", ns / 1000 }' "${tasks[@]/%//schedstat}"
}

# thread_counts PID: "TID TIME SWITCHES NAME" for each thread, by TID: CPU
# time in microseconds, and context switches, voluntary and involuntary, each
# of which is a wake-up of the thread.
thread_counts() {
    local task
    for task in /proc/"$1"/task/*; do
        echo "${task##*/} $(cpu_time "$1/task/${task##*/}")" \
             "$(awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n }' "$task/status")" \
             "$(tr -d ' ' <"$task/comm")"
    done | sort -n
}

# The X server of DISPLAY, when it runs on this machine: its lock file holds
# its process ID.
x_server_pid() {
    local display=${DISPLAY#:}
    tr -d ' \n' <"/tmp/.X${display%%.*}-lock"
}

# A screen that holds the window at SCALE: 1920x1080, or wider or taller
# where 640N by 240N needs it, unless BINGO_XVFB_SCREEN names one.
screen_for_scale() {
    local width=$((640 * $1)) height=$((240 * $1))
    ((width < 1920)) && width=1920
    ((height < 1080)) && height=1080
    echo "${BINGO_XVFB_SCREEN:-${width}x${height}x24}"
}

# frame_figures LOG FIRST LAST [OUT]: the frames a frame probe logged in
# lines FIRST+1 to LAST (microseconds, ticks, frames skipped so far): the
# mean rate, the worst interval, the frames that followed the one before
# within 2 ms and the frames skipped. OUT, when given, receives "RATE
# WORST-MS NEAR SKIPPED" on one line. Fails when fewer than two frames came.
frame_figures() {
    sed -n "$(($2 + 1)),${3}p" "$1" | awk -v out="${4:-/dev/null}" '
        NR == 1 { start = $1; skipped_before = $3 }
        NR > 1 { gap = $1 - previous; if (gap > worst) worst = gap; if (gap < 2000) near++ }
        { previous = $1; n = NR; skipped = $3 - skipped_before }
        END {
            if (n < 2) { print "  no frames presented"; exit 1 }
            printf "  frames: %.2f a second (%d frames)   worst interval: %.1f ms   frames < 2 ms after the last: %d\n",
                   (n - 1) * 1e6 / (previous - start), n, worst / 1000, near
            # A probe that logs no third column (an older program) skips nothing it could tell.
            printf "  frames replaced before they were shown (skipped): %d\n", skipped
            printf "%.2f %.1f %d %d\n", (n - 1) * 1e6 / (previous - start), worst / 1000, near, skipped > out
        }'
}
