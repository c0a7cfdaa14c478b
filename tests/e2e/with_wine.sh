#!/usr/bin/env bash
# with_wine.sh COMMAND [ARGS...]: runs one command on the X display named in
# DISPLAY with a Wine prefix of its own, made afresh in a temporary folder,
# and a window manager, and removes both afterwards.
#
# One wineserver stays up for the command's whole run, so that each Windows
# program it starts comes up in about half a second rather than waiting for
# Wine's helper processes to start and stop again; setting up the prefix
# takes some 13 seconds, which is why a whole test suite shares it. Without
# a window manager Wine waits about two seconds for one whenever a window
# closes; a small one (jwm, with no panel and no key bindings of its own)
# spares the wait.
set -euo pipefail

for tool in wine wineserver wineboot jwm xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "with_wine.sh: no $tool; scripts/setup.sh lists the packages (bingo_windows_packages)" >&2
        exit 1
    fi
done

workdir=$(mktemp -d "${TMPDIR:-/tmp}/bingo-wine-e2e.XXXXXX")
jwm_pid=
cleanup() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    if [[ -n $jwm_pid ]]; then
        kill "$jwm_pid" 2>/dev/null || true
        wait "$jwm_pid" 2>/dev/null || true
    fi
    rm -rf "$workdir"
}
trap cleanup EXIT

printf '<?xml version="1.0"?>\n<JWM>\n  <FocusModel>click</FocusModel>\n</JWM>\n' >"$workdir/jwmrc"
jwm -f "$workdir/jwmrc" </dev/null >"$workdir/jwm.log" 2>&1 &
jwm_pid=$!
# A window manager announces itself on the root window once it manages.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

# No prompts to install Mono or Gecko, no sound drivers, no device
# services, no debug channels.
mkdir "$workdir/prefix"
export WINEPREFIX=$workdir/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv=d;winebus.sys,wineusb.sys=d"
wineserver -p </dev/null >/dev/null 2>&1
# Without 32-bit Wine, setting up a prefix reports that it cannot run the
# 32-bit rundll32.exe; nothing here needs it.
wineboot -i </dev/null >/dev/null 2>&1

status=0
"$@" || status=$?
exit "$status"
