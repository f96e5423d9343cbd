#!/usr/bin/env bash
# Installs, from Debian's package archive, every package the builds, the tests and the demo
# need on a fresh Debian 12 machine, and lets the machine run 32-bit Windows programs for the
# release stage. What is already there is left alone; running it again changes nothing.
#
# 32-bit programs: these machines' kernels execute no 32-bit code, so Wine's 32-bit half
# (wine32, from Debian's i386 architecture) runs under qemu's user-mode i386 emulator, which
# the kernel is told about through binfmt_misc (root only). The emulator must be qemu 9 or
# later: Debian 12's own qemu (7.2) does not honour MAP_FIXED_NOREPLACE, so Wine's
# reservation of the 32-bit address space decays into tens of thousands of mmap and munmap
# calls (about a minute per process start), and its 32-bit Wine processes then crash or
# lose their memory operations. On Debian 12 it comes from bookworm-backports (qemu 10.0).
set -euo pipefail

fail() { echo "install-deps: $*" >&2; exit 1; }

as_root() {
  if ((EUID == 0)); then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    fail "run as root (or with sudo at hand) to run: $*"
  fi
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

packages=(
  # builds
  cmake ninja-build g++ clang libclang-rt-14-dev
  # zlib, for reading mod archives: natively and for both Windows builds (linked in statically)
  zlib1g-dev libz-mingw-w64-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  # unit tests (GoogleTest is also compiled from this source for the Windows builds)
  googletest libgtest-dev libgmock-dev
  # Windows tests and the demo: Wine, a virtual display, screenshots, image checks
  wine64 xvfb fvwm x11-utils imagemagick file
  # the release stage: Wine's 32-bit loader and libraries
  wine32:i386
)

# The i386 architecture, for wine32.
sources_changed=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
  sources_changed=1
fi

# Debian 12's backports, for the emulator (apt takes nothing else from there unasked).
backports=""
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
if [[ $codename == bookworm ]]; then
  backports=bookworm-backports
  if ! grep -rqs -e "$backports" /etc/apt/sources.list /etc/apt/sources.list.d; then
    printf '%s\n' "Types: deb" "URIs: http://deb.debian.org/debian" "Suites: $backports" "Components: main" \
      "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
      as_root tee /etc/apt/sources.list.d/$backports.sources >/dev/null
    sources_changed=1
  fi
fi

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
qemu=qemu-user-static
qemu_good() { installed $qemu && dpkg --compare-versions "$(dpkg-query -W -f='${Version}' $qemu)" ge 1:9; }
qemu_good || missing+=("$qemu${backports:+/$backports}")

if ((${#missing[@]} > 0 || sources_changed)); then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q || echo "install-deps: some package lists could not be read; going on with the others" >&2
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}" ||
    fail "could not install ${missing[*]} (qemu 9 or later comes from ${backports:-the archive})"
fi
qemu_good || fail "$qemu is older than qemu 9, whose i386 emulator 32-bit Wine needs; ${backports:-a newer release} has one"

# 32-bit programs through the emulator: registered with the kernel unless the kernel runs them
# itself. The kernel keeps the emulator file it opened at registration (flag F, which also
# lets the emulator work inside any root), so a registration older than the installed
# emulator is made anew.
wine32_loader=/usr/lib/wine/wine
emulator=/usr/bin/qemu-i386-static
binfmt=/proc/sys/fs/binfmt_misc
entry=$binfmt/qemu-i386
i386_elf='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
i386_mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
[[ -x $emulator ]] || fail "$emulator is missing (package $qemu)"
[[ -x $wine32_loader ]] || fail "$wine32_loader is missing (package wine32:i386)"
stale=0
if [[ -e $entry ]]; then
  grep -qx enabled "$entry" && grep -qx "interpreter $emulator" "$entry" || stale=1
  (($(stat -L -c %Z "$emulator") > $(stat -c %Y "$entry"))) && stale=1
fi
if [[ ! -e $entry ]] && ! "$wine32_loader" --version >/dev/null 2>&1 || ((stale)); then
  if [[ ! -e $binfmt/register ]]; then
    as_root mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
      fail "binfmt_misc cannot be mounted on $binfmt (not permitted here), so 32-bit programs cannot run"
  fi
  if [[ -e $entry ]]; then
    echo -1 | as_root tee "$entry" >/dev/null
  fi
  printf ':qemu-i386:M::%s:%s:%s:F' "$i386_elf" "$i386_mask" "$emulator" | as_root tee "$binfmt/register" >/dev/null ||
    fail "the i386 emulator cannot be registered with binfmt_misc (not permitted here), so 32-bit programs cannot run"
fi
"$wine32_loader" --version >/dev/null 2>&1 || fail "the 32-bit Wine loader does not run through $emulator"
