#!/bin/sh
# The build writes the LV2's metadata by running the framework's helper, which loads the plug-in
# and opens its editor. Runs that helper the way the build does, as a builder on a desktop with a
# home folder and a runtime folder of their own, and expects both to stay empty: the build writes
# nothing outside its build folder.
#   MetadataStepHome.sh HELPER PLUGIN_LIBRARY
set -eu

helper="$1"
library="$2"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/runtime" "$scratch/bundle"
chmod 700 "$scratch/runtime"
cp "$library" "$scratch/bundle/"

# The builder's own settings: nothing of the test's sandbox, no XDG folders but the runtime one.
env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
    "$helper" "$scratch/bundle/$(basename "$library")" >"$scratch/helper.log" 2>&1 ||
    { echo "the helper failed:"; cat "$scratch/helper.log"; exit 1; }

for ttl in manifest.ttl dsp.ttl ui.ttl; do
    [ -s "$scratch/bundle/$ttl" ] || { echo "the helper wrote no $ttl"; exit 1; }
done
echo "the helper wrote manifest.ttl, dsp.ttl and ui.ttl"

left="$(cd "$scratch" && find home runtime -mindepth 1)"
if [ -n "$left" ]; then
    echo "the metadata step wrote into the builder's home or runtime folder:"
    printf '%s\n' "$left"
    exit 1
fi
echo "the builder's home and runtime folders stayed empty"
