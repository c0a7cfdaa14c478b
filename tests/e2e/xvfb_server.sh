# Starting and stopping a private Xvfb; sourced by with_xvfb.sh and
# lost_display_test.sh.
#
# The server runs with -noreset: by default an X server starts itself afresh
# whenever its last client leaves, and a program that connects during that
# moment (after a test's xdotool call, say) is turned away with "Couldn't
# open X11 display". Each server takes a display number picked at random
# from a wide range, not the lowest free one, so that a server that has just
# ended and a new one never share a number.

xvfb_pid=

# xvfb_start LOG: starts a server, exports DISPLAY, and returns once a client
# can connect; fails after twenty tries. Its screen is 1024x768 at depth 24
# unless BINGO_XVFB_SCREEN names another (for example 1920x1080x24);
# BINGO_XVFB_ARGS adds options of the server's (split at blanks), for example
# "-extension MIT-SHM" for a server without shared images.
xvfb_start() {
    local log=$1 display extra
    read -r -a extra <<<"${BINGO_XVFB_ARGS:-}"
    for _ in $(seq 20); do
        display=$((RANDOM % 20000 + 100))
        [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]] && continue
        Xvfb ":$display" -screen 0 "${BINGO_XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset "${extra[@]}" 2>"$log" &
        xvfb_pid=$!
        export DISPLAY=":$display"
        for _ in $(seq 100); do
            if xdotool getdisplaygeometry >/dev/null 2>&1; then return 0; fi
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        xvfb_stop
    done
    return 1
}

# xvfb_stop [SIGNAL]: ends the server (TERM by default) and waits for it.
xvfb_stop() {
    if [[ -n $xvfb_pid ]]; then
        kill "-${1:-TERM}" "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
