#!/usr/bin/env bash
# The Windows program as shipped: at most MAX_BYTES, it imports only DLLs
# that come with Windows (no compiler runtime, no toolkit beside it), and its
# version resource names the product, the version, what the program is and
# the copyright (Explorer's Details tab).
#
#   check_exe.sh OBJDUMP PROGRAM MAX_BYTES VERSION DESCRIPTION PRODUCT
set -euo pipefail
objdump=$1
program=$2
max_bytes=$3
version=$4
description=$5
product=$6

[ -f "$program" ] || { echo "FAIL: no $program (build the windows preset first)" >&2; exit 1; }

# Parts of Windows itself, lower case.
system_dlls=" kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll shlwapi.dll
  advapi32.dll ole32.dll oleaut32.dll uxtheme.dll dwmapi.dll shcore.dll version.dll imm32.dll
  msvcrt.dll ucrtbase.dll ntdll.dll winmm.dll usp10.dll msimg32.dll "

status=0
size=$(stat -c %s "$program")
echo "$(basename "$program"): $size bytes ($((size / 1024)) KiB), limit $max_bytes"
if [ "$size" -gt "$max_bytes" ]; then
  echo "FAIL: larger than $max_bytes bytes" >&2
  status=1
fi

dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p')
[ -n "$dlls" ] || { echo "FAIL: $objdump lists no imported DLL: not a Windows program?" >&2; exit 1; }
while read -r dll; do
  lower=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
  if [[ $system_dlls == *" $lower "* || $lower == api-ms-win-* ]]; then
    echo "imports $dll"
  else
    echo "FAIL: imports $dll, which is not part of Windows" >&2
    status=1
  fi
done <<<"$dlls"

resource=$(python3 "$(dirname "$0")/version_resource.py" "$program")
for expected in "ProductName=$product" "ProductVersion=$version" "FileVersion=$version" \
                "FileDescription=$description" "OriginalFilename=$(basename "$program")"; do
  if grep -qxF -- "$expected" <<<"$resource"; then
    echo "version resource: $expected"
  else
    echo "FAIL: the version resource lacks $expected; it holds:" >&2
    echo "$resource" >&2
    status=1
  fi
done
if ! grep -q '^LegalCopyright=Copyright (c) [0-9]\{4\} ' <<<"$resource"; then
  echo "FAIL: the version resource names no copyright" >&2
  status=1
fi
exit $status
