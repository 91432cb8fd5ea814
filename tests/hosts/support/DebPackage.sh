#!/bin/sh
# Builds the Debian package into a scratch folder and checks it as a packager would: where it
# puts things, that it names its dependencies (those the binaries link and those the framework
# loads at run time), that lintian finds nothing at all in it, that its menu entry is valid
# and that the manual pages list exactly the options the programs' --help lists. Then unpacks it
# into a scratch root (dpkg -x, no installing) and runs the LV2 host tests and vesk-render from
# there.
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
    ./usr/share/man/man1/vesk-reverb.1.gz \
    ./usr/share/man/man1/vesk-render.1.gz \
    ./usr/share/applications/vesk-reverb.desktop \
    ./usr/share/icons/hicolor/16x16/apps/vesk-reverb.png \
    ./usr/share/icons/hicolor/48x48/apps/vesk-reverb.png \
    ./usr/share/icons/hicolor/256x256/apps/vesk-reverb.png \
    ./usr/share/doc/vesk-reverb/changelog.gz \
    ./usr/share/doc/vesk-reverb/copyright \
    ./usr/share/doc/vesk-reverb/THIRD-PARTY-NOTICES.txt
do
    printf '%s\n' "$contents" | grep -qF " $path" || { echo "the package lacks $path"; printf '%s\n' "$contents"; exit 1; }
done

depends="$(dpkg-deb --field "$deb" Depends)"
recommends="$(dpkg-deb --field "$deb" Recommends)"
suggests="$(dpkg-deb --field "$deb" Suggests)"
echo "Depends: $depends"
echo "Recommends: $recommends"
echo "Suggests: $suggests"

# names PACKAGE FIELD: whether the field names the package (alone or as an alternative).
names() { printf '%s\n' "$2" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | grep -qx "$1"; }

for library in libc6 libstdc++6 libfreetype6 libasound2 libx11-6; do
    names "$library" "$depends" || { echo "Depends does not name $library"; exit 1; }
done
for library in libxext6 libxcursor1 libxinerama1 libxrandr2 libxss1 libjack-jackd2-0; do
    names "$library" "$recommends" || { echo "Recommends does not name $library"; exit 1; }
done
names sox "$suggests" || { echo "Suggests does not name sox"; exit 1; }

dpkg-deb -x "$deb" "$scratch/root"

# The libraries a binary names but does not link are the ones it loads at run time, which
# dpkg-shlibdeps cannot see: each one's Debian package must be in Depends or Recommends.
find "$scratch/root/usr" -type f \( -path '*/bin/*' -o -name '*.so' \) | while read -r binary; do
    objdump -p "$binary" | awk '/NEEDED/ { print $2 }' >"$scratch/linked"
    strings -n 6 "$binary" | grep -E '^lib[A-Za-z0-9_+-]+\.so\.[0-9]+$' | grep -vxF -f "$scratch/linked" || true
done | sort -u >"$scratch/loaded"
echo "loaded at run time: $(tr '\n' ' ' <"$scratch/loaded")"

# One look-up for all of them: dpkg -S scans the package lists once.
set -f
# shellcheck disable=SC2046
dpkg -S $(sed 's|^|*/|' "$scratch/loaded") >"$scratch/owners" 2>/dev/null || true
set +f
while read -r soname; do
    package="$(grep "/$soname\$" "$scratch/owners" | head -n 1 | sed 's/[:,].*//')"
    [ -n "$package" ] || { echo "no installed package holds $soname, which the binaries load"; exit 1; }
    names "$package" "$depends" || names "$package" "$recommends" ||
        { echo "$soname is loaded at run time, but neither Depends nor Recommends names $package"; exit 1; }
done <"$scratch/loaded"
echo "every library the binaries load at run time is in Depends or Recommends"

# lintian: no tag at all, of any level. --fail-on counts only the tags shown, so every level is
# shown, and overrides are ignored, so that none can hide a tag.
lintian_started="$(date +%s)"
lintian_status=0
lintian --no-override --display-info --pedantic --display-experimental \
    --fail-on error,warning,info,pedantic,experimental "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$scratch/lintian.log" || true
[ "$lintian_status" -eq 0 ] || { echo "lintian finds fault with the package (tags above): none may remain, of any level"; exit 1; }
echo "lintian: no tags ($(($(date +%s) - lintian_started)) s)"

entry="$scratch/root/usr/share/applications/vesk-reverb.desktop"
desktop-file-validate "$entry" || { echo "the menu entry is not valid"; exit 1; }
grep -qx 'StartupWMClass=.\+' "$entry" || { echo "the menu entry names no StartupWMClass"; exit 1; }

# Each manual page lists exactly the options its program's --help lists.
for program in vesk-reverb vesk-render; do
    from_help="$(env -u DISPLAY "$scratch/root/usr/bin/$program" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p' | sort)"
    from_page="$(MANWIDTH=200 man -l "$scratch/root/usr/share/man/man1/$program.1.gz" 2>/dev/null |
        sed -n '/^OPTIONS/,/^[A-Z]/ s/^ \{7\}\(--[a-z-]*\).*/\1/p' | sort)"
    if [ -z "$from_help" ] || [ "$from_help" != "$from_page" ]; then
        echo "the manual page of $program and its --help list different options:"
        echo "--help: $(echo $from_help)"
        echo "page:   $(echo $from_page)"
        exit 1
    fi
    echo "$program(1) lists the options of --help: $(echo $from_help)"
done

"$scratch/root/usr/bin/vesk-render" --list-presets >/dev/null || { echo "the packaged vesk-render does not run"; exit 1; }
VESK_LV2_BUNDLE_DIR="$scratch/root/usr/lib/lv2/Vesk Reverb.lv2" "$lv2_host_tests"
