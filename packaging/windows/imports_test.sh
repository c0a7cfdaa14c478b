#!/usr/bin/env bash
# Checks that Windows programs import only DLLs that every Windows has:
#   imports_test.sh OBJDUMP PROGRAM.exe...
# The zip ships the .exe files alone, so a DLL of the toolchain
# (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll, zlib1.dll)
# named in an import table would stop the program on a player's machine
# before it opens a window. Each refused import is named on standard error.
set -euo pipefail

objdump="$1"
shift

# The system's own DLLs the programs may import, in lower case: Windows
# matches DLL names without regard to case. shell32.dll splits the wide
# command line (CommandLineToArgvW). api-ms-win-core-synch-l1-2-0 is
# an API set of Windows 8 and later (WaitOnAddress, WakeByAddressAll).
system_dlls=(
    kernel32.dll
    user32.dll
    gdi32.dll
    winmm.dll
    msvcrt.dll
    shell32.dll
    api-ms-win-core-synch-l1-2-0.dll
)

allowed() {
    local dll
    dll="${1,,}"
    local system_dll
    for system_dll in "${system_dlls[@]}"; do
        [[ $dll == "$system_dll" ]] && return 0
    done
    return 1
}

status=0
for program in "$@"; do
    # The whole output first: a reader that stops early would end objdump
    # with SIGPIPE, which pipefail reports as a failure.
    headers="$("$objdump" -p "$program")"
    mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | sort -u)
    if ((${#dlls[@]} == 0)); then
        echo "$(basename "$program") has no import table: not a program objdump can read?" >&2
        status=1
        continue
    fi
    for dll in "${dlls[@]}"; do
        if ! allowed "$dll"; then
            echo "$(basename "$program") imports $dll, which is not a Windows system DLL" >&2
            status=1
        fi
    done
    echo "$(basename "$program"): ${dlls[*]}"
done
exit $status
