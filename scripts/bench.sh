#!/usr/bin/env bash
# Builds the benchmark programs and runs them under Wine; they print their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target mods_benchmark
build/win64/wine-run build/win64/bin/mods_benchmark.exe
