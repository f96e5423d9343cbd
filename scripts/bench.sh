#!/usr/bin/env bash
# Builds the benchmark programs and runs them under Wine; they print their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target mods_benchmark discovery_benchmark startup_benchmark

build/win64/wine-run build/win64/bin/mods_benchmark.exe

# The launcher's window on a virtual display, next to one empty window.
bash scripts/xvfb.sh start build/win64 >/dev/null
trap 'bash scripts/xvfb.sh stop build/win64' EXIT
build/win64/wine-run build/win64/bin/startup_benchmark.exe

# A tree of 100,100 entries (1,100 folders, 99,000 files) holding neither searched file.
tree=build/win64/bench-tree
if [[ ! -f $tree/.complete ]]; then
  rm -rf "$tree"
  python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
for a in range(100):
    for b in range(10):
        folder = os.path.join(root, f"area{a:03}", f"lot{b:02}")
        os.makedirs(folder)
        for c in range(99):
            open(os.path.join(folder, f"building{c:02}.dat"), "w").close()
open(os.path.join(root, ".complete"), "w").close()
PY
fi
build/win64/wine-run build/win64/bin/discovery_benchmark.exe "Z:$(realpath "$tree" | tr / '\\')"
