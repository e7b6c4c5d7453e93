#!/usr/bin/env bash
# Builds the browser version into build/web. Sourced by ./web and ./test.
set -euo pipefail

web_packages=(emscripten dpkg-dev cmake make python3 python3-fonttools fonts-dejavu-core)

web_build() {
    local werror=${1:-OFF}
    local missing=()
    command -v node >/dev/null || missing+=(nodejs)
    halves_install "${web_packages[@]}" ${missing[@]+"${missing[@]}"}
    # Emscripten's JavaScript tools find Debian's node-acorn here, whichever node runs them.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    web_jobs=${web_jobs:-$(nproc)}
    source browser/deps.sh
    web_build_deps
    emcmake cmake -S . -B build/web-obj -DCMAKE_BUILD_TYPE=Release -DHALVES_WERROR="$werror" \
        >/dev/null
    cmake --build build/web-obj -j"$web_jobs"
}
