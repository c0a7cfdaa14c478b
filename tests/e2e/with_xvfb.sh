#!/usr/bin/env bash
# with_xvfb.sh COMMAND [ARGS...]: runs one command against a private Xvfb
# server that lives exactly as long as the command. Several of these can run
# at the same moment under `ctest -j` (see xvfb_server.sh).
set -euo pipefail
source "$(dirname "$0")/xvfb_server.sh"

workdir=$(mktemp -d)
cleanup() {
    xvfb_stop
    rm -rf "$workdir"
}
trap cleanup EXIT

if ! xvfb_start "$workdir/xvfb.log"; then
    echo "with_xvfb.sh: no Xvfb took clients; its last words:" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
fi

status=0
"$@" || status=$?
exit "$status"
