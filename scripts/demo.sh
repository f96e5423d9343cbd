#!/usr/bin/env bash
# Installs what is missing, builds the Windows programs, lays out a demo game install in a
# Wine prefix of its own and starts the launcher on it with "noupdate":
#
#   C:\Games\Zelnor\Apps\          Zelnor.exe (the stand-in game), Graphics Rules.sgr,
#                                  Quorvix.exe, Tickwell.exe, borderless.exe,
#                                  QuorvixUpdater.exe (the stand-in updater)
#   C:\users\<you>\Documents\Zelnor\Plugins\            a few sample mods
#   C:\users\<you>\Documents\Zelnor\Plugins_Disabled\   one switched-off mod
#
# With an X display ($DISPLAY) the launcher opens there and the script waits until it ends.
# Without one it opens on a virtual display; a screenshot is saved as
# build/demo/screenshot.png and the launcher is closed.
# Options: `--fresh` lays the install out anew (the launcher's saved files are lost);
# `--double-click` starts the launcher without arguments, as a double-click does: it hands
# the start to the (stand-in) updater, which starts it again with "noupdate".
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/wine-env.sh

scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target Quorvix Tickwell borderless ZelnorStandIn QuorvixUpdater

demo="$root/build/demo"
words=(noupdate)
for option in "$@"; do
  case "$option" in
  --fresh) rm -rf "$demo" ;;
  --double-click) words=() ;;
  *) echo "usage: $0 [--fresh] [--double-click]" >&2; exit 2 ;;
  esac
done
qv_wine_env "$demo/wineprefix"
qv_wine_prefix_ready

drive_c="$WINEPREFIX/drive_c"
apps="$drive_c/Games/Zelnor/Apps"
mkdir -p "$apps"
for program in Quorvix Tickwell borderless Zelnor QuorvixUpdater; do
  cp "$root/build/win64/bin/$program.exe" "$apps/"
done
if [[ ! -e "$apps/Graphics Rules.sgr" ]]; then
  printf '# Graphics rules of the demo install. The launcher writes its own rules here on Launch.\r\n' \
    >"$apps/Graphics Rules.sgr"
fi
mods="$drive_c/users/$(id -un)/Documents/Zelnor"
if [[ ! -d "$mods/Plugins" ]]; then
  mkdir -p "$mods/Plugins/Night Lights" "$mods/Plugins_Disabled"
  printf 'sample mod: parks\r\n' >"$mods/Plugins/Parks Pack.dat"
  printf 'sample mod: roads\r\n' >"$mods/Plugins/Better Roads.package"
  printf 'sample mod: lights\r\n' >"$mods/Plugins/Night Lights/lights.dat"
  printf 'sample mod: lamps\r\n' >"$mods/Plugins/Night Lights/lamps.dat"
  printf 'sample mod: bridges\r\n' >"$mods/Plugins_Disabled/Old Bridges.dat"
fi

virtual=0
if [[ -z ${DISPLAY:-} ]]; then
  virtual=1
  bash scripts/xvfb.sh start "$demo" >/dev/null
  DISPLAY=$(cat "$demo/xvfb/display")
  export DISPLAY
  trap 'bash "$root/scripts/xvfb.sh" stop "$demo"' EXIT
fi

echo "demo: starting C:\\Games\\Zelnor\\Apps\\Quorvix.exe ${words[*]} on display $DISPLAY"
cd "$apps"
if ((virtual == 0)); then
  "$QV_WINE64" Quorvix.exe "${words[@]}"
  "$QV_WINESERVER" -w  # the launcher may live on in a process the updater started
  exit 0
fi

"$QV_WINE64" Quorvix.exe "${words[@]}" &
launcher=$!
for _ in $(seq 150); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Quorvix"'; then break; fi
  sleep 0.2
done
sleep 2
import -window root "$demo/screenshot.png"
echo "demo: the launcher's window on the virtual display: $demo/screenshot.png"
"$QV_WINESERVER" -k 2>/dev/null || true
wait "$launcher" 2>/dev/null || true
