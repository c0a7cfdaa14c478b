#!/usr/bin/env bash
# no_thread_races.sh COMMAND [ARGS...]: runs a command built with
# ThreadSanitizer (and every program it starts) with the reports written to
# files, and fails when there is any. Files, not standard error: a report
# writer blocked on a full pipe would stall the whole program.
set -euo pipefail

reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
suppressions=$(cd "$(dirname "$0")" && pwd)/thread_races.supp
export TSAN_OPTIONS="log_path=$reports/report second_deadlock_stack=1 suppressions=$suppressions ${TSAN_OPTIONS:-}"

status=0
"$@" || status=$?
if compgen -G "$reports/report*" >/dev/null; then
    echo "no_thread_races.sh: ThreadSanitizer reported:" >&2
    cat "$reports"/report* >&2
    exit 1
fi
exit "$status"
