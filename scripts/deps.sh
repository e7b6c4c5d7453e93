#!/usr/bin/env bash
# Installs the Debian packages that Halves needs and are missing. Sourced by ./play and ./test.
set -euo pipefail

# What building and playing needs (./play).
halves_packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev
    libsdl2-image-dev libbox2d-dev fonts-mplus fonts-sil-andika)
# What making the Debian package needs (./package, with the above): the icons are drawn by a
# Python script and CPack finds the libraries' packages with `file` and dpkg-shlibdeps.
halves_package_packages=(python3 file dpkg-dev)
# What only the tests and benchmarks need (./test, with the above): the package's checks, a
# fresh Debian root to install it in, and Ninja for ./test's builds.
halves_test_packages=(googletest libgtest-dev libbenchmark-dev "${halves_package_packages[@]}"
    lintian appstream desktop-file-utils man-db mmdebstrap ninja-build)
# The fuzz targets are built with clang and its libFuzzer.
halves_fuzz_packages=(clang libclang-rt-14-dev)

halves_install() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
