#!/bin/sh
# Builds the Debian package into a scratch folder, checks where it puts things and that it
# names its dependencies, unpacks it into a scratch root (dpkg -x, no installing) and runs the
# LV2 host tests and vesk-render from there.
#   DebPackage.sh CPACK CPACK_CONFIG SCRATCH LV2_HOST_TESTS
set -eu

cpack="$1"
config="$2"
scratch="$3"
lv2_host_tests="$4"

rm -rf "$scratch"
mkdir -p "$scratch"
"$cpack" --config "$config" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }

set -- "$scratch"/out/*.deb
[ "$#" -eq 1 ] && [ -f "$1" ] || { echo "expected one .deb in $scratch/out"; ls -l "$scratch/out"; exit 1; }
deb="$1"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

contents="$(dpkg-deb --contents "$deb")"
for path in \
    "./usr/lib/lv2/Vesk Reverb.lv2/manifest.ttl" \
    "./usr/lib/vst3/Vesk Reverb.vst3/Contents/x86_64-linux/Vesk Reverb.so" \
    ./usr/bin/vesk-reverb \
    ./usr/bin/vesk-render \
    ./usr/share/applications/vesk-reverb.desktop \
    ./usr/share/icons/hicolor/64x64/apps/vesk-reverb.png \
    ./usr/share/doc/vesk-reverb/LICENSE \
    ./usr/share/doc/vesk-reverb/THIRD-PARTY-NOTICES.txt
do
    printf '%s\n' "$contents" | grep -qF " $path" || { echo "the package lacks $path"; printf '%s\n' "$contents"; exit 1; }
done

depends="$(dpkg-deb --field "$deb" Depends)"
echo "Depends: $depends"
for library in libc6 libstdc++6 libfreetype6 libasound2; do
    printf '%s\n' "$depends" | grep -q "$library" || { echo "Depends does not name $library"; exit 1; }
done

dpkg-deb -x "$deb" "$scratch/root"
"$scratch/root/usr/bin/vesk-render" --list-presets >/dev/null || { echo "the packaged vesk-render does not run"; exit 1; }
VESK_LV2_BUNDLE_DIR="$scratch/root/usr/lib/lv2/Vesk Reverb.lv2" "$lv2_host_tests"
