#!/usr/bin/env bash
# Installs what is missing, builds the three builds and runs every test:
#   native  unit tests of the portable logic against fakes (with ASan and UBSan)
#   fuzz    the fuzz targets of the two loaders and the archive reader, short bounded runs
#           (clang, libFuzzer)
#   win64   integration and end-to-end tests of the Windows programs under Wine
#   win32   the release programs, built and inspected (32-bit images, system DLLs only)
#   release the release programs themselves, run under Wine's 32-bit half by the win64
#           build's release tests
# Screenshots of the end-to-end and release tests land in build/win64/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

scripts/install-deps.sh

for preset in native fuzz win64 win32; do
  echo "=== $preset"
  stage_started=$SECONDS
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
  echo "=== $preset: $((SECONDS - stage_started)) s"
done

echo "=== release"
stage_started=$SECONDS
ctest --preset release
echo "=== release: $((SECONDS - stage_started)) s"

# The Windows tests save bitmaps; PNG copies are easier to look at.
for bmp in build/win64/screenshots/*.bmp; do
  if [[ -e $bmp ]]; then convert "$bmp" "${bmp%.bmp}.png"; fi
done

echo "=== all tests passed in $((SECONDS - started)) s"
