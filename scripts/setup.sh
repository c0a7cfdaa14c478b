# Shared set-up of scripts/run and scripts/test; sourced, not run.
# Installs the Debian packages that are missing and configures and builds a
# CMake tree; the build itself puts the sample lists beside the program.

bingo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the program and the card tool need on Debian 12.
bingo_run_packages=(
    cmake g++ ninja-build pkg-config          # the build
    libsdl1.2-dev libx11-dev libpng-dev       # the program's and the card tool's libraries
    libxi-dev libxext-dev                     # XInput 2's and MIT-SHM's headers (the program loads libXi and libXext itself)
)

# What the tests need besides.
bingo_test_packages=(
    libsdl1.2-compat                          # SDL 1.2 on top of SDL2, the second build the tests run on
    libgtest-dev libgmock-dev libbenchmark-dev
    libxdamage-dev libxtst-dev                # the key-to-echo bench watches and types into the window
    xvfb xauth xdotool x11-apps imagemagick   # the end-to-end tests' X server and tools
    jwm x11-utils x11-xserver-utils           # the window options' tests: a window manager, xprop, xwininfo, xrdb
    dpkg-dev lintian appstream                # the package test: dependencies and checks
)

# What the Windows build and its tests need: the mingw-w64 cross compilers
# (GoogleTest is built from libgtest-dev's sources), zlib built for them (the
# card tool's PNG writer), 64-bit Wine, whose /usr/bin/wine comes with the
# package wine, and ImageMagick, which reads the Windows and the Linux card
# tool's pictures back for comparison. Installed without recommends, which
# would pull in 32-bit Wine and much else.
bingo_windows_packages=(
    cmake ninja-build libgtest-dev libgmock-dev
    g++-mingw-w64-x86-64 libz-mingw-w64-dev wine64 wine imagemagick
    jwm x11-utils                             # the end-to-end tests under Wine: a window manager, xprop
)

# bingo_missing_packages PACKAGE...: the ones not installed.
bingo_missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^ii'; then
            echo "$package"
        fi
    done
}

# bingo_install_packages PACKAGE...: installs the missing ones with apt-get,
# as root or through sudo.
bingo_install_packages() {
    local missing
    mapfile -t missing < <(bingo_missing_packages "$@")
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    local sudo=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Install them as root, then run this again:" >&2
            echo "    apt-get install ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# bingo_configure DIR BUILD-TYPE [CMAKE OPTIONS...]: configures a CMake tree in
# DIR (a folder of the work tree).
bingo_configure() {
    local dir=$bingo_root/$1 build_type=$2
    shift 2
    cmake -S "$bingo_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@"
}

# bingo_build DIR BUILD-TYPE [CMAKE OPTIONS...]: configures and builds
# everything in DIR, one job per core.
bingo_build() {
    bingo_configure "$@"
    cmake --build "$bingo_root/$1" -j"$(nproc)"
}
