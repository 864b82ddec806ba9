#!/usr/bin/env bash
# The style check's layer rule, on small trees made here and on the project's own tree:
# CheckFormatTest.sh SOURCE_DIR
set -uo pipefail
src=$1
check=$src/scripts/check-format.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
# Says what failed, with the first lines of what the check said.
fail() {
  echo "FAIL: $*" | head -n 20
  failures=$((failures + 1))
}

# The layers, lowest first: a folder may include those of lower ranks only.
declare -A rank=([common]=1 [io]=2 [corona]=3 [fmod]=3 [gfx]=4 [sound]=4 [scene]=5 [actors]=5
  [core]=6 [app]=7)
tree() {
  rm -rf "$tmp/tree"
  mkdir -p "$tmp/tree"
  cp "$src/.clang-format" "$tmp/tree/"
  for folder in "${!rank[@]}" tools tests; do
    mkdir -p "$tmp/tree/$folder"
    printf '#pragma once\n' >"$tmp/tree/$folder/Own.h"
  done
}
# Writes FOLDER/From_OTHER.cpp including a header of OTHER.
include() { printf '#include "%s/Own.h"\n' "$2" >"$tmp/tree/$1/From_$2.cpp"; }

# Every include of a higher layer, of the tests or of the tools is refused and named.
tree
expected=()
for folder in "${!rank[@]}"; do
  for other in "${!rank[@]}"; do
    if [ "${rank[$other]}" -gt "${rank[$folder]}" ]; then
      include "$folder" "$other"
      expected+=("$folder/From_$other.cpp")
    fi
  done
  for other in tests tools; do
    include "$folder" "$other"
    expected+=("$folder/From_$other.cpp")
  done
done
for other in app core scene actors gfx sound; do
  include tools "$other"
  expected+=("tools/From_$other.cpp")
done
if out=$(bash "$check" "$tmp/tree" 2>&1); then
  fail "a tree with ${#expected[@]} includes of higher layers passed:"$'\n'"$out"
fi
for file in "${expected[@]}"; do
  grep -q "^layers: $file:1 includes a header of " <<<"$out" || fail "$file was not named"
done

# Each layer's own headers and those of the layers below it on its path, and the tests
# including anything, pass.
tree
for pair in app:core core:scene core:actors scene:gfx scene:sound actors:gfx actors:sound \
  gfx:corona sound:fmod corona:io fmod:io io:common tools:fmod tools:corona tests:app \
  tests:tools; do
  include "${pair%%:*}" "${pair#*:}"
done
for folder in "${!rank[@]}" tools; do include "$folder" "$folder"; done
out=$(bash "$check" "$tmp/tree" 2>&1) || fail "a tree of allowed includes failed:"$'\n'"$out"

# The project's own tree.
out=$(bash "$check" 2>&1) || fail "the project's tree failed:"$'\n'"$out"

[ "$failures" -eq 0 ] && echo "check-format: the layer rule holds on every tree"
exit $((failures > 0))
