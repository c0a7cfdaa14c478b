#!/usr/bin/env bash
# Builds the Windows zip from a build and looks inside it:
#   zip_test.sh BUILD_DIR CPACK CMAKE OBJDUMP PACKAGE_NAME SOURCE_DIR CARD_TOOL
# CARD_TOOL is yes when the build has bingo-card.exe. cpack writes the zip
# into a scratch folder (the build directory gets nothing) and cmake -E tar
# lists and unpacks it. The zip must hold exactly the expected files in one
# top folder PACKAGE_NAME, its text files must have CR LF line ends, the
# sample lists must be the sources' bytes, and the programs must be stripped.
set -euo pipefail

build="$1"
cpack_command="$2"
cmake_command="$3"
objdump="$4"
package="$5"
source="$6"
card_tool="$7"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/bingo-zip-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "zip test: $*" >&2
    exit 1
}

if ! "$cpack_command" --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack could not build the zip"
fi
zip="$scratch/out/$package.zip"
[[ -f $zip ]] || fail "no $package.zip; cpack wrote: $(ls "$scratch/out")"

texts=(README.txt LICENSE.txt THIRD-PARTY.txt licenses/mingw-w64.txt licenses/gcc.txt licenses/GPL-3.txt)
programs=(bingo.exe)
if [[ $card_tool == yes ]]; then
    texts+=(licenses/zlib.txt)
    programs+=(bingo-card.exe)
fi
lists=()
for list in "$source"/lists/*.txt; do
    lists+=("lists/$(basename "$list")")
done

expected="$(printf "$package/%s\n" "${texts[@]}" "${programs[@]}" "${lists[@]}" | LC_ALL=C sort)"
listing="$(cd "$scratch" && "$cmake_command" -E tar tf "$zip")"
# Folders may stand in the zip as entries of their own; the files are what counts.
found="$(grep -v '/$' <<<"$listing" | LC_ALL=C sort)"
if [[ $found != "$expected" ]]; then
    diff <(echo "$expected") <(echo "$found") >&2 || true
    fail "the zip does not hold exactly the expected files (< expected, > found)"
fi

mkdir "$scratch/unpacked"
(cd "$scratch/unpacked" && "$cmake_command" -E tar xf "$zip")
folder="$scratch/unpacked/$package"

for text in "${texts[@]}"; do
    [[ -s $folder/$text ]] || fail "$text is empty"
    # Every line, the last one included, ends in CR LF.
    if grep -q -v $'\r$' "$folder/$text"; then
        fail "$text has a line without CR LF"
    fi
    [[ $(tail -c 2 "$folder/$text" | od -An -tx1 | tr -d ' ') == 0d0a ]] || fail "$text does not end with CR LF"
done

for list in "${lists[@]}"; do
    cmp -s "$source/$list" "$folder/$list" || fail "$list differs from the source's sample list"
done

for program in "${programs[@]}"; do
    header="$("$objdump" -f "$folder/$program")"
    grep -q 'pei-x86-64' <<<"$header" || fail "$program is not a 64-bit Windows program"
    ! grep -q 'HAS_SYMS' <<<"$header" || fail "$program keeps its symbol table: not stripped"
done
echo "zip test: $package.zip holds ${#texts[@]} texts, ${#programs[@]} programs and ${#lists[@]} lists"
