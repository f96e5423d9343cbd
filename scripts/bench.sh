#!/usr/bin/env bash
# Builds the benchmark programs and runs them under Wine; they print their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/win64
scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target mods_benchmark discovery_benchmark startup_benchmark mods_list_benchmark

# A tree of 100,100 entries (1,100 folders, 99,000 files) holding neither searched file.
tree=$build/bench-tree
if [[ ! -f $tree/.complete ]]; then
  rm -rf "$tree"
  for a in $(seq -w 0 99); do
    for b in $(seq -w 0 9); do
      folder="$tree/area0$a/lot$b"
      mkdir -p "$folder"
      (cd "$folder" && printf 'building%02d.dat\n' $(seq 0 98) | xargs touch)
    done
  done
  touch "$tree/.complete"
fi
tree_windows="Z:$(tr / '\\' <<<"$tree")"

# Plug-in folders of 0, 5,000 and 50,000 files for the Mods tab.
mods=$build/bench-mods
for count in 0 5000 50000; do
  folder=$mods/plugins-$count
  if [[ ! -f $mods/.complete-$count ]]; then
    rm -rf "$folder"
    mkdir -p "$folder"
    if ((count > 0)); then (cd "$folder" && seq -f 'Lot %05g.dat' 0 $((count - 1)) | tr '\n' '\0' | xargs -0 touch); fi
    touch "$mods/.complete-$count"
  fi
done
mods_windows="Z:$(tr / '\\' <<<"$mods")"

"$build/wine-run" "$build/bin/mods_benchmark.exe"

# The launcher's window on a virtual display, next to one empty window.
bash scripts/xvfb.sh start "$build" >/dev/null
trap 'bash "$root/scripts/xvfb.sh" stop "$build"' EXIT
"$build/wine-run" "$build/bin/startup_benchmark.exe" "$tree_windows"

"$build/wine-run" "$build/bin/discovery_benchmark.exe" "$tree_windows"

# The Mods tab; QV_BENCH_LAUNCHER names another Quorvix.exe to measure the same way.
launcher_arg=()
if [[ -n ${QV_BENCH_LAUNCHER:-} ]]; then launcher_arg=("Z:$(tr / '\\' <<<"$QV_BENCH_LAUNCHER")"); fi
"$build/wine-run" "$build/bin/mods_list_benchmark.exe" "$mods_windows" "${launcher_arg[@]}"
