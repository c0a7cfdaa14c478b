#!/usr/bin/env bash
# lost_display_test.sh BINGO RUNS: the X server goes away under the running
# program (the session ends), RUNS times: at the intro, at the prompts and
# on the card in turn. The program must end by itself, with status 1, and
# not spin: a run fails when the process is still there 5 s after the
# server was killed (a bound that only catches a hang; the time taken is
# printed). Starts its own Xvfb for every run.
set -euo pipefail

bingo=$1
runs=$2
workdir=$(mktemp -d)
xvfb_pid=
bingo_pid=
cleanup() {
    [[ -n $bingo_pid ]] && kill -KILL "$bingo_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill -KILL "$xvfb_pid" 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT

start_xvfb() {
    rm -f "$workdir/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $workdir/display ]] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$workdir/display")"
}

wait_for_window() {
    for _ in $(seq 100); do
        if xdotool search --onlyvisible --name "^Tavrick's BINGO!\$" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    echo "the window did not appear" >&2
    return 1
}

# play_to PHASE: intro, prompt or card.
play_to() {
    case $1 in
    intro) sleep 0.5 ;;
    prompt) sleep 3.5 ;;
    card)
        sleep 3.5
        xdotool search --onlyvisible --name "^Tavrick's BINGO!\$" windowfocus --sync
        xdotool type --delay 40 "lists/platformer.txt"
        xdotool key Return
        xdotool type --delay 40 "1234"
        xdotool key Return
        sleep 1.5
        xdotool key space
        sleep 1
        ;;
    esac
}

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
failures=0
phases=(intro prompt card)
for run in $(seq "$runs"); do
    phase=${phases[$(((run - 1) % 3))]}
    start_xvfb
    "$bingo" >"$workdir/output" 2>&1 &
    bingo_pid=$!
    wait_for_window
    play_to "$phase"
    # As when the session ends: the server is told to go and takes its
    # connections with it (a killed one would leave its lock behind).
    kill -TERM "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    killed=$(date +%s%N)
    status=none
    for _ in $(seq 500); do
        if ! kill -0 "$bingo_pid" 2>/dev/null; then
            status=0
            wait "$bingo_pid" || status=$?
            break
        fi
        sleep 0.01
    done
    taken_ms=$((($(date +%s%N) - killed) / 1000000))
    if [[ $status == none ]]; then
        echo "run $run ($phase): still running 5 s after the X server went away" >&2
        ps -o pid,stat,pcpu,args -p "$bingo_pid" >&2 || true
        kill -KILL "$bingo_pid" 2>/dev/null || true
        failures=$((failures + 1))
    elif [[ $status != 1 ]]; then
        echo "run $run ($phase): ended with status $status, not 1; it wrote:" >&2
        cat "$workdir/output" >&2
        failures=$((failures + 1))
    else
        echo "run $run ($phase): ended with status 1 after $taken_ms ms"
    fi
    wait "$bingo_pid" 2>/dev/null || true
    bingo_pid=
done
((failures == 0))
