#!/usr/bin/env bash
# Installs the Debian packages that are missing: setup.sh game (what building and playing the
# game needs), setup.sh bench (that and the virtual X server the benchmarks run under) or
# setup.sh test (that and what the tests, the fuzzers and the style check need).
set -euo pipefail
game=(
  build-essential cmake pkg-config
  freeglut3-dev libglew-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri libx11-dev
  libpng-dev libsdl2-dev libsdl2-mixer-dev libmp3lame-dev libmpg123-dev libsndfile1-dev libasound2-dev
)
xserver=(xvfb xauth)
tests=(
  clang clang-format libclang-rt-14-dev libgtest-dev googletest
  xdotool x11-utils x11-xkb-utils
)
case "${1:-test}" in
  game) pkgs=("${game[@]}") ;;
  bench) pkgs=("${game[@]}" "${xserver[@]}") ;;
  test) pkgs=("${game[@]}" "${xserver[@]}" "${tests[@]}") ;;
  *) echo "usage: setup.sh [game|bench|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
how="as root, run: apt-get install --no-install-recommends ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "setup: sudo is not installed; $how" >&2; exit 1; }
  # sudo asks for the user's password at the terminal (the user must be in the sudo group).
  if ! sudo -n true 2>/dev/null; then
    echo "setup: packages are missing; sudo asks for your password to install them"
    sudo -v || { echo "setup: sudo did not allow the install; $how" >&2; exit 1; }
  fi
  sudo_cmd=(sudo)
fi
echo "setup: installing ${missing[*]}"
# Another apt at work (a system update, another set-up) holds apt's locks for a while: apt waits
# for dpkg's lock when told to, but not for the package lists' lock, which is tried again.
wait_secs=600
apt_get() {
  local deadline=$((SECONDS + wait_secs)) err said=
  until err=$("${sudo_cmd[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
    apt-get -qq -o DPkg::Lock::Timeout=$wait_secs "$@" 2>&1 >/dev/null); do
    if [[ $err != *"Could not get lock"* ]] || [ $SECONDS -ge $deadline ]; then
      printf '%s\n' "$err" >&2
      return 1
    fi
    [ -n "$said" ] || echo "setup: waiting for another apt to finish"
    said=1
    sleep 5
  done
}
if ! { apt_get update && apt_get install -y --no-install-recommends "${missing[@]}"; }; then
  echo "setup: the packages could not be installed; $how" >&2
  exit 1
fi
