#!/usr/bin/env bash
# xvfb.sh start|stop BUILD_DIR
# A virtual X display for the Windows tests of one build folder, with a small window
# manager (Wine handles windows much faster with one) that draws nothing itself: Wine
# draws every frame and caption, so windows look as they do on Windows.
# `start` writes the display name to BUILD_DIR/xvfb/display, which the Wine runner reads;
# `stop` ends the display and every Windows process still running in the build folder's
# Wine prefix.
set -euo pipefail
action=${1:?start or stop}
build_dir=${2:?build folder}
state="$build_dir/xvfb"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"

stop_display() {
  if [[ -f "$state/pids" ]]; then
    while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$state/pids"
  fi
  rm -rf "$state"
}

case "$action" in
start)
  stop_display
  mkdir -p "$state"
  n=90
  while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
  setsid Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$state/xvfb.log" 2>&1 </dev/null &
  echo $! >"$state/pids"
  for _ in $(seq 100); do
    [[ -S /tmp/.X11-unix/X$n ]] && break
    sleep 0.1
  done
  [[ -S /tmp/.X11-unix/X$n ]] || { echo "Xvfb did not start on :$n" >&2; cat "$state/xvfb.log" >&2; exit 1; }
  if command -v fvwm >/dev/null; then
    printf 'Style * NoTitle, NoHandles, BorderWidth 0, HandleWidth 0\n' >"$state/fvwm.conf"
    DISPLAY=":$n" setsid fvwm -f "$state/fvwm.conf" >"$state/wm.log" 2>&1 </dev/null &
    echo $! >>"$state/pids"
  fi
  echo ":$n" >"$state/display"
  echo "virtual display :$n"
  # One Wine server for the whole run: without it every test program pays for starting
  # the server (and Wine's own services) again.
  qv_wine_env "$build_dir/wineprefix"
  qv_wine_prefix_renew_for_32bit
  qv_wine_prefix_ready
  # A server left from an earlier program of this prefix would refuse the persistent one.
  "$QV_WINESERVER" -k >/dev/null 2>&1 || true
  "$QV_WINESERVER" -w >/dev/null 2>&1 || true
  "$QV_WINESERVER" -p >/dev/null 2>&1 </dev/null
  # Wine's own services start with the first program and then live as long as the server.
  # Started here, they hold no test's output open (ctest waits for that output to close).
  DISPLAY=":$n" "$QV_WINE64" cmd /c exit >/dev/null 2>&1 </dev/null
  ;;
stop)
  if [[ -d "$build_dir/wineprefix" ]]; then
    WINEPREFIX="$build_dir/wineprefix" "$QV_WINESERVER" -k 2>/dev/null || true
  fi
  stop_display
  ;;
*)
  echo "usage: $0 start|stop BUILD_DIR" >&2
  exit 2
  ;;
esac
