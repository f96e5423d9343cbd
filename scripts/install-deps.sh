#!/usr/bin/env bash
# Installs, from Debian's package archive, every package the builds, the tests and the demo
# need on a fresh Debian 12 machine; packages already installed are left alone.
# Wine's 32-bit half (wine32) is never installed: 32-bit programs cannot run on these
# machines, and Debian's `wine` would pick it. The 64-bit loader runs every Windows test.
set -euo pipefail

packages=(
  # builds
  cmake ninja-build g++ clang libclang-rt-14-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  # unit tests (GoogleTest is also compiled from this source for the Windows builds)
  googletest libgtest-dev libgmock-dev
  # Windows tests and the demo: Wine, a virtual display, screenshots, image checks
  wine64 xvfb fvwm x11-utils imagemagick file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if ((EUID != 0)); then
  command -v sudo >/dev/null || { echo "install-deps: run as root to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
