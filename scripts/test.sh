#!/usr/bin/env bash
# Installs what is missing, builds the three builds and runs every test:
#   native  unit tests of the portable logic against fakes (with ASan and UBSan)
#   fuzz    the settings loader's fuzz target, a short bounded run (clang, libFuzzer)
#   win64   integration and end-to-end tests of the Windows programs under Wine
#   win32   the release programs, built and inspected (32-bit images, system DLLs only)
# Screenshots of the end-to-end tests land in build/win64/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

scripts/install-deps.sh

for preset in native fuzz win64 win32; do
  echo "=== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

# The Windows tests save bitmaps; PNG copies are easier to look at.
for bmp in build/win64/screenshots/*.bmp; do
  if [[ -e $bmp ]]; then convert "$bmp" "${bmp%.bmp}.png"; fi
done

echo "=== all tests passed in $((SECONDS - started)) s"
