#!/usr/bin/env bash
# check-pe.sh OBJDUMP PROGRAM MANIFEST
# Checks a release program: a 32-bit (PE32, Intel 80386) Windows image whose imports are all
# KnownDLLs, which Windows always loads from its own folder, or comctl32, which the manifest
# binds to the side-by-side store (the C and C++ runtimes are linked in statically); and
# its manifest: MANIFEST "admin" means one that requires administrator rights, uses common
# controls version 6 and declares DPI awareness; "none" means no manifest at all.
set -euo pipefail
objdump=${1:?objdump}
program=${2:?program}
manifest=${3:?admin or none}
system_dlls="advapi32.dll combase.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll
  ole32.dll oleaut32.dll rpcrt4.dll sechost.dll setupapi.dll shcore.dll shell32.dll shlwapi.dll user32.dll
  ws2_32.dll comctl32.dll"
status=0
fail() { echo "FAIL $(basename "$program"): $*"; status=1; }

kind=$(file -b "$program")
[[ $kind == "PE32 executable"*"Intel 80386"* ]] || fail "not a 32-bit Intel 80386 PE image: $kind"

imports=$("$objdump" -p "$program" | awk '/DLL Name:/ { print tolower($3) }' | sort -u)
[[ -n $imports ]] || fail "no import table found"
for dll in $imports; do
  [[ " $(echo $system_dlls) " == *" $dll "* ]] || fail "imports $dll, which is not a KnownDLL: a copy beside the program could be loaded"
done

# The manifest is stored as plain text among the resources.
text=$(grep -a -o '<assembly.*' "$program" | tr -d '\0' || true)
case "$manifest" in
admin)
  grep -aq 'requestedExecutionLevel level="requireAdministrator"' "$program" || fail "manifest does not require administrator rights"
  grep -aq 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$program" ||
    fail "manifest does not use common controls 6"
  grep -aq '<dpiAware[^>]*>true</dpiAware>' "$program" || fail "manifest does not declare DPI awareness"
  ;;
none)
  [[ -z $text ]] || fail "has a manifest"
  ;;
*) fail "unknown manifest expectation $manifest" ;;
esac

echo "$(basename "$program"): $kind; imports: $(echo $imports); manifest: $manifest"
exit $status
