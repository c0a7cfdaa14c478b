#!/usr/bin/env bash
# The Windows bingo-card.exe, run under Wine, against the Linux bingo-card on
# the same command lines: cards as text, JSON and boards, the list check and
# the tool's refusals give the same standard output, standard error and exit
# status byte for byte, and the pictures hold the same pixels (the PNG files
# themselves come from different writers). The lists are the samples, and a
# list saved on DOS: code page 437 bytes and CR LF line ends.
#   card_tool_agreement.sh WINDOWS-TOOL LINUX-TOOL SOURCE-DIR [WINE]
# Each Wine start costs about half a second, so a seed range stands for many
# single seeds.
set -uo pipefail

if (($# < 3)); then
    echo "usage: $0 WINDOWS-TOOL LINUX-TOOL SOURCE-DIR [WINE]" >&2
    exit 2
fi
windows_tool=$1
linux_tool=$2
source_dir=$3
wine=${4:-wine}

for tool in convert identify compare; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: ImageMagick's $tool is missing" >&2
        exit 2
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/bingo-card-agreement.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Both tools run in the same folder and see the same relative names, which
# their messages and JSON repeat as given.
mkdir "$work/lists"
cp "$source_dir"/lists/{platformer,puzzle,broken_short}.txt "$source_dir/tests/windows/code_page_437_crlf.txt" \
    "$work/lists/"
cd "$work" || exit 2

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The first lines where two outputs part, shown as bytes.
show_difference() {
    diff <(od -c "$1") <(od -c "$2") | head -n 8
}

# same_output ARGUMENT...: both tools print the same and end alike.
same_output() {
    local linux_status windows_status
    "$linux_tool" "$@" >linux.out 2>linux.err
    linux_status=$?
    "$wine" "$windows_tool" "$@" >windows.out 2>windows.err
    windows_status=$?
    if ((linux_status != windows_status)); then
        fail "bingo-card $*: exit status $windows_status on Windows, $linux_status on Linux"
    fi
    if ! cmp -s linux.out windows.out; then
        fail "bingo-card $*: standard output differs (< Linux, > Windows)"
        show_difference linux.out windows.out
    fi
    if ! cmp -s linux.err windows.err; then
        fail "bingo-card $*: standard error differs (< Linux, > Windows)"
        show_difference linux.err windows.err
    fi
}

# The picture's pixels as 8-bit RGBA, whatever the PNG's own layout.
pixels() {
    convert "$1" -depth 8 rgba:-
}

# same_picture LIST SEED: the Windows picture is the card's size and holds
# the pixels of the Linux one, and written to standard output it is the
# same file.
same_picture() {
    local list=$1 seed=$2
    rm -f linux.png windows.png windows-piped.png
    "$linux_tool" "$list" "$seed" --png linux.png || fail "$list $seed: the Linux tool wrote no picture"
    "$wine" "$windows_tool" "$list" "$seed" --png windows.png || fail "$list $seed: the Windows tool wrote no picture"
    if [[ $(identify -format '%w %h' windows.png 2>&1) != "640 240" ]]; then
        fail "$list $seed: the Windows picture is not a 640 by 240 PNG"
        return
    fi
    if ! cmp -s <(pixels linux.png) <(pixels windows.png); then
        fail "$list $seed: the pictures' pixels differ ($(compare -metric AE linux.png windows.png null: 2>&1) pixels)"
    fi
    # On standard output the picture is the file's bytes: no line feed of
    # the PNG signature or data becomes CR LF.
    "$wine" "$windows_tool" "$list" "$seed" --png - >windows-piped.png
    cmp -s windows.png windows-piped.png || fail "$list $seed: --png - on Windows writes other bytes than --png FILE"
}

lists=(lists/platformer.txt lists/puzzle.txt lists/broken_short.txt lists/code_page_437_crlf.txt)
for list in "${lists[@]}"; do
    same_output "$list" 4711
    same_output "$list" --seeds -2..2
    same_output --json "$list" -32768
    same_output --json "$list" --seeds -33..32
    same_output --board "$list" --seeds -33..32
    same_output --check "$list"
done
for list in lists/puzzle.txt lists/code_page_437_crlf.txt; do
    same_picture "$list" -5
done

# What the tool refuses, in the same words and with the same status.
same_output lists/missing.txt 1
same_output no-such-folder/list.txt 1
same_output --check lists/missing.txt
same_output lists/puzzle.txt 1 --png no-such-folder/card.png
same_output lists/puzzle.txt seven
same_output --json lists/puzzle.txt --seeds 5..4
same_output --help
same_output --version

if ((failures > 0)); then
    echo "$failures disagreement(s) between the Windows and the Linux bingo-card"
    exit 1
fi
echo "The Windows and the Linux bingo-card agree"
