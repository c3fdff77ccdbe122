#!/usr/bin/env bash
# Makes the MSI package of a staged install tree (stage.sh) with Debian's wixl (msitools):
#   make-msi.sh <stage folder> <version> <volutrix.ico> <output.msi>
# The package is signed when the environment names a key (sign.sh).
#
# The same tree gives the same bytes: every code of the package is derived (msilist.cmake),
# the cabinet holds the files' times, which stage.sh set, and the package's dates are
# SOURCE_DATE_EPOCH (source-date.sh). wixl 0.101 knows no SOURCE_DATE_EPOCH: it dates the
# package by the clock, which faketime sets for it; it draws the package code at random,
# which msibuild then replaces.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=source-date.sh
. "$here/source-date.sh"
[ $# -eq 4 ] || { echo "usage: make-msi.sh <stage folder> <version> <volutrix.ico> <output.msi>" >&2; exit 2; }
stage=$(cd "$1" && pwd)
version=$2
icon=$(realpath "$3")
output=$4
for tool in wixl msibuild faketime; do
    command -v "$tool" >/dev/null || { echo "make-msi: $tool is missing (scripts/helpers/windows-deps installs it)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-msi.XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake -DSTAGE="$stage" -DVERSION="$version" -DTEMPLATE="$here/volutrix.wxs.in" \
    -DOUTPUT="$work/volutrix.wxs" -P "$here/msilist.cmake"
# wixl reads the files it packs relative to the folder it runs in.
ln -s "$stage" "$work/stage"
cp "$icon" "$work/volutrix.ico"

# The cabinet records the files' times in local time, the package its dates: both in UTC.
export TZ=UTC
# A clock that stands still at that date (monotonic time, which programs wait by, runs on).
date=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
(cd "$work" && FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "$date" wixl -a x64 -o package.msi volutrix.wxs)
msibuild "$work/package.msi" -s "Volutrix $version" Volutrix "x64;1036" "{$(cat "$work/volutrix.wxs.packagecode")}"
# wixl's MajorUpgrade removes the installed earlier versions only: its row of the Upgrade
# table is written again to take the same version in too (VersionMaxInclusive, 512, beside
# MigrateFeatures, 1), so that another build of this version replaces the installed one,
# as the NSIS installer replaces an earlier build. (A key column cannot be updated.)
upgrade_code=$(msiinfo export "$work/package.msi" Property | tr -d '\r' | sed -n 's/^UpgradeCode\t//p')
msibuild "$work/package.msi" \
    -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'" \
    -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`)
        VALUES ('$upgrade_code', '$version', 513, 'WIX_UPGRADE_DETECTED')"
"$here/sign.sh" "$work/package.msi"
mv "$work/package.msi" "$output"
