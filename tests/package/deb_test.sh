#!/usr/bin/env bash
# The Debian package holds the programs, the Readme, the aliases, the launcher, the desktop
# entry and the icon, and its programs run from a root it is unpacked into.
# Arguments: the build folder, a scratch folder.
set -euo pipefail
build=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null
deb=$(ls "$scratch"/out/velto-pricing_*_amd64.deb)

listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $NF}' <<<"$listing" | sort)
expected=$(printf '%s\n' ./opt/velto-pricing/Ads.ini ./opt/velto-pricing/Ostrelle \
  ./opt/velto-pricing/Pricing ./opt/velto-pricing/Readme.txt ./usr/bin/velto-pricing \
  ./usr/share/applications/velto-pricing.desktop \
  ./usr/share/icons/hicolor/scalable/apps/velto-pricing.svg | sort)
[ "$files" = "$expected" ] || fail "package files:"$'\n'"$files"
for folder in Data/Pricing Data/Quotes Data/EMail LogFiles DownLoads; do
  grep -q " ./opt/velto-pricing/$folder/\$" <<<"$listing" || fail "no folder $folder"
done
[[ $(dpkg-deb -f "$deb" Depends) == *libqt6widgets6* ]] || fail "no dependency on Qt Widgets"

root="$scratch/root"
dpkg -x "$deb" "$root"
program="$root/opt/velto-pricing"
cmp "$program/Readme.txt" "$(dirname "$0")/../../demo/Readme.txt" || fail "Readme.txt differs"
grep -qx 'QdQuotes=Data/Quotes;ADT' "$program/Ads.ini" || fail "Ads.ini names no quote folder"
grep -qx 'Exec=velto-pricing' "$root/usr/share/applications/velto-pricing.desktop" ||
  fail "the desktop entry starts something else"
grep -q '^exec /opt/velto-pricing/Pricing "\$@"$' "$root/usr/bin/velto-pricing" ||
  fail "the launcher starts something else"

# No display, no installed copy: the unpacked programs run on their own.
unset DISPLAY
version=$(env -u QT_QPA_PLATFORM "$program/Pricing" --version) || fail "Pricing --version failed"
[ "$version" = "Pricing 1.0" ] || fail "Pricing --version printed: $version"
status=0
usage=$("$program/Ostrelle" 2>&1) || status=$?
[ "$status" = 2 ] || fail "Ostrelle without arguments ended with $status: $usage"
case $usage in
  *Ostrelle*) ;;
  *) fail "Ostrelle printed no usage: $usage" ;;
esac
echo "package: $(basename "$deb") passes"
