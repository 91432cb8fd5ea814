# Shared set-up for run-demo, run-tests and run-sanitizers: installs the Debian packages the
# build needs (only those missing), then configures and builds everything in build/, unless
# VESK_SETUP_PACKAGES_ONLY=1 (run-sanitizers builds folders of its own).
# Sourced, not run: it leaves REPO_ROOT and BUILD_DIR set for the caller.

set -euo pipefail

REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VESK_BUILD_DIR:-$REPO_ROOT/build}"

VESK_PACKAGES=(
    cmake ninja-build g++ pkg-config ccache juce-modules-source lv2-dev ladspa-sdk
    libgtest-dev libbenchmark-dev
    libasound2-dev libfreetype-dev libpng-dev libjpeg-dev zlib1g-dev
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libxrender-dev libxcomposite-dev
    libflac-dev libvorbis-dev libogg-dev
    liblilv-dev lilv-utils sordi xvfb xauth imagemagick xdotool sox patch
    clang libclang-rt-14-dev llvm-14
    valgrind
    libfontconfig-dev libjack-jackd2-dev jackd2
    dpkg-dev file clang-format jq
    help2man lintian desktop-file-utils x11-utils x11-xserver-utils
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
    local missing=()
    for pkg in "${VESK_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done

    if [ "${#missing[@]}" -gt 0 ]; then
        echo "==> Installing Debian packages: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

build_everything() {
    # The cache is keyed on paths relative to the checkout, so any clone reuses it.
    export CCACHE_BASEDIR="$REPO_ROOT"
    echo "==> Configuring in $BUILD_DIR"
    # CI (.ci/run) sets VESK_WARNINGS_AS_ERRORS=ON: a warning in the project's own code fails it.
    cmake -S "$REPO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DVESK_WARNINGS_AS_ERRORS="${VESK_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
    echo "==> Building (the first build compiles JUCE and takes a few minutes)"
    cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}

install_missing_packages

if [ "${VESK_SETUP_PACKAGES_ONLY:-0}" != 1 ]; then
    build_everything
fi
