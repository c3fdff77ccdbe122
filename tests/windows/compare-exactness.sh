#!/usr/bin/env bash
# The figures of both builds, bit for bit: the Windows build's exactness_dump (under Wine)
# and the Linux build's write the results of the same pseudo-random inputs, which must be
# the same bytes. Two runs: a fixed seed, and the day's seed (printed, to run it again).
#
#   compare-exactness.sh <exactness_dump.exe> <Linux exactness_dump> [cases of each kind]
set -euo pipefail
windows_dump=$1
linux_dump=$2
cases=${3:-20000}
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$linux_dump" ] || { echo "exactness: no Linux build of the dump at $linux_dump" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-exactness.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

for seed in 20240601 "$(date -u +%Y%m%d)"; do
    "$linux_dump" "$seed" "$cases" >"$tmp/linux.txt"
    # The C library of Windows ends lines with CR LF on its standard output.
    "$here/wine-run.sh" "$windows_dump" "$seed" "$cases" | tr -d '\r' >"$tmp/windows.txt"
    lines=$(wc -l <"$tmp/linux.txt")
    [ "$lines" -gt "$cases" ] || { echo "exactness: the Linux dump wrote only $lines lines" >&2; exit 1; }
    if ! cmp -s "$tmp/linux.txt" "$tmp/windows.txt"; then
        echo "exactness: seed $seed: the builds differ (Linux -, Windows +):" >&2
        diff "$tmp/linux.txt" "$tmp/windows.txt" | head -n 40 >&2
        exit 1
    fi
    echo "exactness: seed $seed: $lines results, the same bits on Linux and Windows"
done
