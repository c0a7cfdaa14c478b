#!/usr/bin/env bash
# with_xvfb.sh COMMAND [ARGS...]: runs one command against a private Xvfb
# server that lives exactly as long as the command. The server picks a free
# display number itself (-displayfd), so several of these can start at the
# same moment under `ctest -j` without racing for a number.
set -euo pipefail

workdir=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$workdir"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!

# The server writes its display number once it accepts clients.
for _ in $(seq 100); do
    [[ -s $workdir/display ]] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "with_xvfb.sh: Xvfb failed to start:" >&2
        cat "$workdir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ ! -s $workdir/display ]]; then
    echo "with_xvfb.sh: Xvfb did not report a display within 10 s" >&2
    exit 1
fi

export DISPLAY=":$(head -n 1 "$workdir/display")"
status=0
"$@" || status=$?
exit "$status"
