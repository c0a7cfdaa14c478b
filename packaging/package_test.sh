#!/usr/bin/env bash
# Builds the Debian package from a build and looks inside it:
#   package_test.sh BUILD_DIR [CPACK]
# cpack writes the package into a scratch folder (the build directory gets
# nothing), dpkg -x unpacks it into a scratch root, and the test checks the
# layout a game has on Debian, the documents Debian asks for, and that the
# unpacked programs run. lintian and appstreamcli, when installed, judge the
# package and its AppStream data: any lintian error or warning fails the
# test, its informational tags are printed for the record.
set -euo pipefail

build="$1"
cpack_command="${2:-cpack}"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/bingo-package-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "package test: $*" >&2
    exit 1
}

if ! "$cpack_command" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack could not build the package"
fi
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb, found: ${debs[*]}"
deb="${debs[0]}"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == bingo ]] || fail "package name is $(field Package)"
[[ $(field Section) == games ]] || fail "section is $(field Section), not games"
version="$(field Version)"
[[ $version == *-* ]] || fail "version $version has no Debian revision, so changelog.Debian.gz would be misnamed"
# Whole outputs go into variables before they are searched: a reader that
# stops early (head, grep -q) would end the writer with SIGPIPE, which
# pipefail turns into a failure at random.
summary="$(field Description)"
summary="${summary%%$'\n'*}"
[[ ${summary,,} != bingo* ]] || fail "the summary starts with the package name: $summary"
depends="$(field Depends)"
grep -q 'libx11-6' <<<"$depends" || fail "Depends lacks libx11-6, which is opened at run time: $depends"
# The C library comes from dpkg-shlibdeps reading the executables; without
# dpkg-dev cpack quietly leaves every linked library out.
grep -q 'libc6 (>=' <<<"$depends" || fail "Depends lacks the linked libraries (is dpkg-dev installed?): $depends"

root="$scratch/root"
dpkg -x "$deb" "$root"

# A game: commands in /usr/games, the real program in its own folder with
# the sample lists beside it (it opens typed names relative to that folder).
for file in usr/games/bingo-card usr/lib/games/bingo/bingo; do
    [[ -f $root/$file && -x $root/$file ]] || fail "$file is not an installed executable"
done
[[ -L $root/usr/games/bingo ]] || fail "usr/games/bingo is not a link"
[[ $(readlink "$root/usr/games/bingo") == ../lib/games/bingo/bingo ]] ||
    fail "usr/games/bingo links to $(readlink "$root/usr/games/bingo"), not ../lib/games/bingo/bingo"
for file in usr/lib/games/bingo/lists/puzzle.txt usr/lib/games/bingo/lists/platformer.txt \
    usr/share/applications/org.example.bingo.desktop usr/share/metainfo/org.example.bingo.metainfo.xml \
    usr/share/doc/bingo/copyright usr/share/doc/bingo/README.md usr/share/doc/bingo/objective-files.md; do
    [[ -f $root/$file ]] || fail "$file is not in the package"
done
for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/org.example.bingo.png"
    [[ -f $icon ]] || fail "no ${size}x${size} icon"
    # The width and height in the PNG header, bytes 16 to 23.
    [[ $(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ') == " 0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))" ]] ||
        fail "the ${size}x${size} icon has other dimensions"
done

# Compressed with gzip -9n: no file name and no time stamp in the header
# (flags byte 3 without FNAME, bytes 4 to 7 zero), so rebuilds are identical.
for file in usr/share/man/man6/bingo.6.gz usr/share/man/man6/bingo-card.6.gz usr/share/doc/bingo/changelog.Debian.gz; do
    [[ -f $root/$file ]] || fail "$file is not in the package"
    gzip -t "$root/$file" || fail "$file is not a sound gzip file"
    [[ $(od -An -tx1 -j3 -N5 "$root/$file" | tr -d ' ') == 0000000000 ]] ||
        fail "$file keeps a name or time stamp in its gzip header"
done
changelog="$(zcat "$root/usr/share/doc/bingo/changelog.Debian.gz")"
[[ ${changelog%%$'\n'*} == "bingo ($version) "* ]] || fail "the changelog's latest entry is not for $version"
grep -q '^\.TH BINGO 6 ' <<<"$(zcat "$root/usr/share/man/man6/bingo.6.gz")" || fail "bingo.6 is not a section 6 page"
grep -q '^\.TH BINGO-CARD 6 ' <<<"$(zcat "$root/usr/share/man/man6/bingo-card.6.gz")" ||
    fail "bingo-card.6 is not a section 6 page"
copyright="$root/usr/share/doc/bingo/copyright"
[[ $(sed -n 1p "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
    fail "the copyright file is not in the machine-readable format"
grep -q '^License: public-domain' "$copyright" && grep -q 'vgasrc/vgafonts.c' "$copyright" ||
    fail "the copyright file does not record the font's public-domain origin"

# The unpacked programs run: the card tool on an unpacked sample list, and
# the program through its link, asked only for its version (no window).
card="$("$root/usr/games/bingo-card" "$root/usr/lib/games/bingo/lists/puzzle.txt" 7)" ||
    fail "the packaged bingo-card failed on a packaged list"
grep -qx "Seed is  7" <<<"$card" || fail "no seed line in: $card"
[[ $(grep -c '^ *[0-9][0-9]*  ' <<<"$card") -eq 25 ]] || fail "not 25 numbered cells in: $card"
program_version="$(DISPLAY= "$root/usr/games/bingo" --version)" || fail "the packaged bingo --version failed"
[[ $program_version == "bingo ${version%-*}" ]] || fail "bingo --version says '$program_version', the package is $version"

if command -v lintian >/dev/null; then
    # Lintian declines nothing as root, it only advises against it on stderr.
    # --display-info adds the informational tags, which are printed, not failed.
    lintian --display-info "$deb" >"$scratch/lintian.log" 2>"$scratch/lintian.err" || true
    grep '^I: ' "$scratch/lintian.log" || true
    if grep -q '^[EW]: ' "$scratch/lintian.log"; then
        grep '^[EW]: ' "$scratch/lintian.log" >&2
        fail "lintian found errors or warnings"
    fi
    if grep -qv 'running with root privileges' "$scratch/lintian.err"; then
        cat "$scratch/lintian.err" >&2
        fail "lintian did not run through"
    fi
else
    echo "package test: lintian is not installed; the package was not linted"
fi

if command -v appstreamcli >/dev/null; then
    # The file on its own, then the unpacked tree, where the desktop entry and
    # the icons it names must match the data.
    metainfo="$root/usr/share/metainfo/org.example.bingo.metainfo.xml"
    { appstreamcli validate --no-net --no-color "$metainfo" && appstreamcli validate-tree --no-net --no-color "$root"; } \
        >"$scratch/appstream.log" 2>&1 || {
        cat "$scratch/appstream.log" >&2
        fail "appstreamcli rejects the AppStream data"
    }
    if grep -q '^[EW]: ' "$scratch/appstream.log"; then
        cat "$scratch/appstream.log" >&2
        fail "appstreamcli warns about the AppStream data"
    fi
else
    echo "package test: appstreamcli is not installed; the AppStream data was not validated"
fi

echo "package test: $(basename "$deb") has the game's layout and runs from where it unpacks"
