#!/usr/bin/env bash
# Installs what building, running and testing the calculator need on Debian 12 or
# Ubuntu, with apt-get; does nothing when everything is there already.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev
  # DDS textures in the layout pictures
  libsquish-dev
  # the regional separator tests (ru_RU.UTF-8) and the program on a headless X server
  locales qt6-qpa-plugins
  # packaging and its checks: validators, dpkg-shlibdeps, a headless desktop
  desktop-file-utils appstream dpkg-dev file libxml2-utils python3
  xvfb xauth openbox xdotool x11-utils
  # whole-program measurements by hand (peak memory of a run)
  time
  # libFuzzer targets (the fuzz preset)
  clang libclang-rt-14-dev
  # the Windows program: mingw-w64 cross compiler (posix threads, for GoogleTest),
  # windres, and wine to run the program and its tests (on the Xvfb above);
  # wine's own fonts draw the title-bar buttons of scripts/screenshot-windows.sh
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 fonts-wine
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests read a Russian user's decimal separator (",") from a real locale.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  echo "Generating the ru_RU.UTF-8 locale"
  "${sudo[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
