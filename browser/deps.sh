#!/usr/bin/env bash
# Builds SDL2, SDL2_ttf, FreeType and Box2D for wasm from Debian's own
# source packages into build/web-deps/prefix, once; later runs find the stamp and return.
# Sourced by ./web. Emscripten's ports download at build time, so none of them is used.
set -euo pipefail

web_deps_dir="$PWD/build/web-deps"
web_prefix="$web_deps_dir/prefix"
# The page saves no screenshots, so SDL2_image (the native game's PNG writer) is not among them.
web_sources=(libsdl2 libsdl2-ttf freetype box2d)

# apt-get with a configuration of its own under build/, so deb-src entries never touch the
# system's sources; it mirrors whatever Debian mirror the machine's own sources name.
web_apt() {
    local apt="$web_deps_dir/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
    if [ ! -s "$apt/sources.list.d/debian-src.sources" ] && [ ! -s "$apt/sources.list" ]; then
        : >"$apt/sources.list"
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$f" ] || continue
            sed -n 's/^[[:space:]]*deb[[:space:]]\+\(.*debian.*\)$/deb-src \1/p' "$f" >>"$apt/sources.list"
        done
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] || continue
            grep -qi 'debian' "$f" || continue
            sed 's/^Types:.*/Types: deb-src/' "$f" >>"$apt/sources.list.d/debian-src.sources"
            echo >>"$apt/sources.list.d/debian-src.sources"
        done
    fi
    apt-get -o Dir::Etc::SourceList="$apt/sources.list" \
        -o Dir::Etc::SourceParts="$apt/sources.list.d" \
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" \
        -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache="" \
        -o APT::Sandbox::User=root "$@"
}

web_fetch_sources() {
    local src="$web_deps_dir/src"
    mkdir -p "$src"
    local missing=()
    for p in "${web_sources[@]}"; do
        compgen -G "$src/$p-[0-9]*/" >/dev/null || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    web_apt -qq update
    (cd "$src" && web_apt -qq source "${missing[@]}")
}

# One CMake library build: source folder, then its options.
web_cmake_lib() {
    local name=$1 dir=$2
    shift 2
    echo "web: building $name"
    # emcc's Python start is most of a small file's compile: scripts/wasm-cc.sh runs clang itself.
    local launcher="$PWD/scripts/wasm-cc.sh;$web_deps_dir/obj/$name/wasm-cc"
    emcmake cmake -S "$dir" -B "$web_deps_dir/obj/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
        -DCMAKE_INSTALL_PREFIX="$web_prefix" -DCMAKE_PREFIX_PATH="$web_prefix" \
        -DCMAKE_FIND_ROOT_PATH="$web_prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        "$@" >"$web_deps_dir/obj/$name.log" 2>&1 ||
        { tail -30 "$web_deps_dir/obj/$name.log"; return 1; }
    cmake --build "$web_deps_dir/obj/$name" -j"$web_jobs" >>"$web_deps_dir/obj/$name.log" 2>&1 &&
        cmake --install "$web_deps_dir/obj/$name" >>"$web_deps_dir/obj/$name.log" 2>&1 ||
        { tail -30 "$web_deps_dir/obj/$name.log"; return 1; }
}

# Waits for every job named; fails if any failed.
web_wait_all() {
    local failed=0 job
    for job in "$@"; do
        wait "$job" || failed=1
    done
    return "$failed"
}

web_build_deps() {
    local stamp="$web_prefix/.built"
    # The stamp holds the recipe it was built from: a changed recipe builds everything again.
    local recipe
    recipe=$(cat browser/deps.sh browser/freetype-modules.h browser/freetype-options.h \
        browser/sdl2-checks.cmake \
        scripts/wasm-cc.sh scripts/wasm-cc-record.sh |
        sha1sum | cut -d' ' -f1)
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ] && return 0
    web_fetch_sources
    rm -rf "$web_deps_dir/obj" "$web_prefix"
    mkdir -p "$web_deps_dir/obj"
    local src="$web_deps_dir/src"
    local d
    d() { compgen -G "$src/$1-[0-9]*/" | head -1; }
    # SDL2 takes longest, so FreeType and Box2D build beside it, then SDL2_ttf on both.
    local jobs=()
    # SDL2's configure checks, answered once for this SDL and this emscripten (each would take
    # a second of emcc); another pair asks them itself.
    local sdl_checks=()
    if [[ "$(d libsdl2)" == */libsdl2-2.26.5+dfsg/ ]] && emcc --version | grep -q ' 3\.1\.6 '; then
        sdl_checks=(-C "$PWD/browser/sdl2-checks.cmake")
    fi
    # Only what the game uses: video, audio, events and timers; no threads, no codecs. Its
    # text is UTF-8, which SDL converts itself, so the C library's tables of other character
    # sets stay out; so do YUV video and every surface blit, which nothing draws: the game's
    # pictures and SDL_ttf's lines go to WebGL as they are, and there is no software renderer
    # (without WebGL the page says the game could not start). SDL would put ccache in front
    # of emcc where one is installed, which runs emcc twice a file.
    web_cmake_lib SDL2 "$(d libsdl2)" ${sdl_checks[@]+"${sdl_checks[@]}"} -DSDL_SHARED=OFF \
        -DSDL_CCACHE=OFF \
        -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_SYSTEM_ICONV=OFF -DSDL_DISKAUDIO=OFF \
        -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
        -DCMAKE_C_FLAGS="-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 \
            -DSDL_HAVE_BLIT_A=0 -DSDL_HAVE_BLIT_N=0 -DSDL_HAVE_BLIT_N_RGB565=0 -DSDL_HAVE_BLIT_AUTO=0 \
            -DSDL_VIDEO_RENDER_SW=0" &
    jobs+=($!)
    web_cmake_lib freetype "$(d freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DCMAKE_C_FLAGS="'-DFT_CONFIG_MODULES_H=\"freetype-modules.h\"' \
            '-DFT_CONFIG_OPTIONS_H=\"freetype-options.h\"' -I$PWD/browser" &
    jobs+=($!)
    web_cmake_lib box2d "$(d box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DBOX2D_BUILD_DOCS=OFF &
    jobs+=($!)
    web_wait_all "${jobs[@]}"
    web_cmake_lib SDL2_ttf "$(d libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF
    echo "$recipe" >"$stamp"
}
