#!/usr/bin/env bash
# check-pe.sh OBJDUMP PROGRAM...
# Checks that each program is a 32-bit (PE32, Intel 80386) Windows image whose imports are
# all DLLs that Windows itself provides: the C and C++ runtimes are linked in statically.
set -euo pipefail
objdump=${1:?objdump}
shift
system_dlls=" kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll comctl32.dll comdlg32.dll
  ole32.dll oleaut32.dll msvcrt.dll shlwapi.dll uxtheme.dll version.dll "
status=0
for program in "$@"; do
  kind=$(file -b "$program")
  if [[ $kind != "PE32 executable"*"Intel 80386"* ]]; then
    echo "FAIL $program: not a 32-bit Intel 80386 PE image: $kind"
    status=1
  fi
  imports=$("$objdump" -p "$program" | awk '/DLL Name:/ { print tolower($3) }' | sort -u)
  if [[ -z $imports ]]; then
    echo "FAIL $program: no import table found"
    status=1
  fi
  for dll in $imports; do
    if [[ " $(echo $system_dlls) " != *" $dll "* ]]; then
      echo "FAIL $program: imports $dll, which Windows does not provide"
      status=1
    fi
  done
  echo "$(basename "$program"): $kind; imports: $(echo $imports)"
done
exit $status
