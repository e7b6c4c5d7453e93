#!/usr/bin/env bash
# Builds the browser version into build/web. Sourced by ./web and ./test.
set -euo pipefail

web_packages=(emscripten dpkg-dev cmake make python3 python3-fonttools fonts-mplus
    fonts-sil-andika)

web_build() {
    local werror=${1:-OFF}
    # Emscripten brings Debian's nodejs with it.
    halves_install "${web_packages[@]}"
    # Emscripten's JavaScript tools find Debian's node-acorn here, whichever node runs them.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    # Debian's emcc runs the first python3 on the PATH. A version manager's shim there (pyenv's)
    # costs 0.2 s of processor time a call, and emcc runs hundreds of times; Debian's own
    # python3 is the one its emscripten is packaged for.
    if [ -z "${EMSDK_PYTHON:-}" ] && [ -x /usr/bin/python3 ]; then
        export EMSDK_PYTHON=/usr/bin/python3
    fi
    web_jobs=${web_jobs:-$(nproc)}
    source browser/deps.sh
    web_build_deps
    emcmake cmake -S . -B build/web-obj -DCMAKE_BUILD_TYPE=Release -DHALVES_WERROR="$werror" \
        -DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/wasm-cc.sh;$PWD/build/web-obj/wasm-cc" >/dev/null
    cmake --build build/web-obj -j"$web_jobs"
}

# Plays the build in Debian's Chromium through puppeteer-core (pinned by browser/package-lock.json),
# saving its screenshots in build/web-shots.
web_test() {
    local missing=()
    command -v npm >/dev/null || missing+=(npm)
    halves_install chromium ${missing[@]+"${missing[@]}"}
    if ! (cd browser && node -e "const p = require('./package.json').devDependencies['puppeteer-core'];
            process.exit(require('./node_modules/puppeteer-core/package.json').version === p ? 0 : 1)" \
            2>/dev/null); then
        (cd browser && npm ci --no-audit --no-fund --loglevel=error)
    fi
    node browser/test.js --shots build/web-shots "$@"
}
