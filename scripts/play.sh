#!/usr/bin/env bash
# Sets up, builds and starts the 32-pixel game (play.sh 16: the 16-pixel one); it installs and
# builds only what the game needs, in a folder of its own (build-game), so that build/ keeps
# its tests up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
# The game opens a window on an X display: without one there is nothing to build it for.
if [ -z "${DISPLAY:-}" ]; then
  echo "play.sh: no X display: DISPLAY is not set; start the game from a desktop session" >&2
  exit 1
fi
bash scripts/setup.sh game
prog=Kelvara
[ "${1:-32}" = 16 ] && prog=Kelvara16
cmake -S . -B build-game -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=OFF >/dev/null
cmake --build build-game -j"$(nproc)" --target "$prog"
cd build-game/data && exec ../$prog
