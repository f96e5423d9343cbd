# Shared Wine settings for the tests and the demo; source it, then call the functions.
#
# The 64-bit loader is called by its path: Debian puts no wine64 on the PATH, and its
# `wine` command picks the 32-bit loader once wine32 is installed. The 64-bit loader runs
# both kinds of program: it hands a 32-bit one to the 32-bit loader by itself.
QV_WINE64=/usr/lib/wine/wine64
QV_WINE32=/usr/lib/wine/wine
QV_WINESERVER=/usr/lib/wine/wineserver

# qv_wine_env PREFIX: use PREFIX, quietly, and never offer the Mono or Gecko installers
# (they cannot download offline, and their prompts would hang a run).
qv_wine_env() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
}

# qv_wine_prefix_ready: makes $WINEPREFIX once (safe when several programs start at once).
# The user folders that Wine links to the Unix home become real folders, so nothing a
# test or the demo writes to "Documents" ends up in the home folder. When this machine can
# run 32-bit programs, the prefix gets Wine's 32-bit side too (syswow64, the 32-bit
# registry and side-by-side assemblies), which the release programs need.
qv_wine_prefix_ready() {
  local prefix="$WINEPREFIX"
  [[ -f "$prefix/.quorvix-ready" ]] && return 0
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    [[ -f "$prefix/.quorvix-ready" ]] && exit 0
    rm -rf "$prefix"
    "$QV_WINE64" wineboot -i >/dev/null 2>&1 || true
    "$QV_WINESERVER" -w
    local user_dir link
    for user_dir in "$prefix"/drive_c/users/*; do
      for link in "$user_dir"/*; do
        if [[ -L "$link" ]]; then
          rm -f "$link"
          mkdir -p "$link"
        fi
      done
    done
    [[ -f "$prefix/system.reg" ]] || { echo "wine-env: could not make the Wine prefix $prefix" >&2; exit 1; }
    # Windows draw their own frames and captions, as on Windows, instead of wearing the X
    # window manager's decorations as well.
    "$QV_WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
    "$QV_WINESERVER" -w
    touch "$prefix/.quorvix-ready"
  ) 9>"$prefix.lock"
}

# qv_wine_prefix_renew_for_32bit: a prefix made while this machine could not run 32-bit
# programs lacks Wine's 32-bit side; once it can, the prefix is made anew by the next
# qv_wine_prefix_ready. Call it before any program of the prefix runs.
qv_wine_prefix_renew_for_32bit() {
  local prefix="$WINEPREFIX"
  [[ -f "$prefix/.quorvix-ready" && ! -e "$prefix/drive_c/windows/syswow64/kernel32.dll" ]] || return 0
  "$QV_WINE32" --version >/dev/null 2>&1 || return 0
  "$QV_WINESERVER" -k >/dev/null 2>&1 || true
  rm -f "$prefix/.quorvix-ready"
}
