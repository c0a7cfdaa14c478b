#!/usr/bin/env bash
# lost_display_test.sh BINGO RUNS: the X server goes away under the running
# program (the session ends), RUNS times: at the intro, at the prompts and
# on the card in turn. The program must end by itself, with status 1 and a
# line on standard error saying why, and not spin: a run fails when the
# process is still there 5 s after the server was killed (a bound that only
# catches a hang; the time taken is printed). Starts its own Xvfb for every
# run.
set -euo pipefail

bingo=$1
runs=$2
source "$(dirname "$0")/xvfb_server.sh"
workdir=$(mktemp -d)
bingo_pid=
cleanup() {
    [[ -n $bingo_pid ]] && kill -KILL "$bingo_pid" 2>/dev/null || true
    xvfb_stop KILL
    rm -rf "$workdir"
}
trap cleanup EXIT

wait_for_window() {
    for _ in $(seq 100); do
        if xdotool search --onlyvisible --name "^Tavrick's BINGO!\$" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    echo "the window did not appear on $DISPLAY:" >&2
    xdotool search --name . getwindowname %@ >&2 || true
    return 1
}

# play_to PHASE: intro, prompt or card. This script reads nothing from the
# screen, so nothing shows it the phase reached: fixed waits, generous for each.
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
    xvfb_start "$workdir/xvfb.log" || { echo "no Xvfb took clients" >&2; exit 1; }
    "$bingo" >"$workdir/output" 2>"$workdir/errors" &
    bingo_pid=$!
    wait_for_window || { cat "$workdir/output" "$workdir/errors" >&2; exit 1; }
    play_to "$phase"
    # As when the session ends: the server is told to go and takes its
    # connections with it.
    xvfb_stop TERM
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
        cat "$workdir/output" "$workdir/errors" >&2
        failures=$((failures + 1))
    elif ! grep -qx "bingo: lost the connection to the X display" "$workdir/errors"; then
        echo "run $run ($phase): ended with status 1 without saying why; it wrote:" >&2
        cat "$workdir/output" "$workdir/errors" >&2
        failures=$((failures + 1))
    else
        echo "run $run ($phase): ended with status 1 after $taken_ms ms"
    fi
    wait "$bingo_pid" 2>/dev/null || true
    bingo_pid=
done
((failures == 0))
