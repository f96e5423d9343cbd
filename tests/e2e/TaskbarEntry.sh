#!/usr/bin/env bash
# TaskbarEntry.sh WINE_RUN LAUNCHER BUILD_DIR
# The launcher's window as the desktop sees it under Wine: it has a taskbar and Alt+Tab
# entry (no _NET_WM_STATE_SKIP_TASKBAR, which Wine sets for a plain tool window) and carries
# the program's icon in its small and large sizes.
set -euo pipefail
wine_run=${1:?wine runner}
launcher=${2:?Quorvix.exe}
build_dir=${3:?build folder}
DISPLAY=$(cat "$build_dir/xvfb/display")
export DISPLAY
work=$(mktemp -d)
cleanup() {
  "$wine_run" taskkill /f /im Quorvix.exe >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$launcher" "$work/Quorvix.exe"
(cd "$work" && "$wine_run" Quorvix.exe noupdate >/dev/null 2>&1 &)

window=""
for _ in $(seq 150); do
  window=$(xwininfo -root -tree | awk '/"Quorvix": \("quorvix.exe"/ { print $1; exit }')
  [[ -n $window ]] && xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (' && break
  sleep 0.2
done
[[ -n $window ]] || { echo "FAIL: the launcher's window did not appear"; exit 1; }
properties=$(xprop -id "$window")
status=0
if grep -q '_NET_WM_STATE_SKIP_TASKBAR' <<<"$properties"; then
  echo "FAIL: the window is kept off the taskbar"
  status=1
fi
for size in '16 x 16' '32 x 32'; do
  grep -q "Icon ($size)" <<<"$properties" || { echo "FAIL: no $size icon"; status=1; }
done
echo "$properties" | grep -E '_NET_WM_STATE|_NET_WM_WINDOW_TYPE|Icon \('
exit $status
