# Shared set-up of scripts/run and scripts/test; sourced, not run.
# Installs the Debian packages that are missing, configures and builds a
# CMake tree, and puts the sample objective lists beside the program.

bingo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Everything the program, its tests and its tools need on Debian 12.
bingo_packages=(
    cmake g++ ninja-build pkg-config          # the build
    libsdl1.2-dev libx11-dev                  # the program's libraries
    libsdl1.2-compat                          # SDL 1.2 on top of SDL2, the second build the tests run on
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-apps imagemagick   # the end-to-end tests' X server and tools
    clang                                     # the fuzz targets
    seabios                                   # holds the VGA font the font table was taken from
)

bingo_missing_packages() {
    local package
    for package in "${bingo_packages[@]}"; do
        if ! dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^ii'; then
            echo "$package"
        fi
    done
}

bingo_install_packages() {
    local missing
    mapfile -t missing < <(bingo_missing_packages)
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if ((EUID != 0)); then
        sudo=(sudo)
    fi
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

# The program looks for the lists in its own folder.
bingo_copy_lists() {
    local dir=$bingo_root/$1
    rm -rf "$dir/lists"
    mkdir -p "$dir/lists"
    if [[ -d $bingo_root/lists ]]; then
        cp -R "$bingo_root/lists/." "$dir/lists/"
    fi
}
