#!/usr/bin/env bash
# The browser build, from a fresh machine to a static site in build/web/:
#   bash scripts/web.sh            install what is missing, build, write build/web/
#   bash scripts/web.sh --serve    the same, then serve build/web/ on 127.0.0.1 (prints the address)
#
# 1. Debian's packages (scripts/packages.txt and web/packages.txt: emscripten, vorbis-tools, ...).
# 2. The SDL2 family for WebAssembly from Debian's source packages, built once and cached outside
#    the clone (web/deps.sh; $OVRA_WEB_CACHE, default ~/.cache/ovra-balloon-web).
# 3. A desktop build of the asset tools makes the data; its web_data target the browser's copy
#    (music and effects as Ogg Vorbis) in build/web-host/web-data. $OVRA_WEB_HOST_BUILD names a
#    desktop build folder that is configured already to use instead (CI passes build/dev).
# 4. The game for WebAssembly (build/web-wasm), written with its page to build/web/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
serve=0
for a in "$@"; do
    case "$a" in
    --serve) serve=1 ;;
    *) echo "usage: bash scripts/web.sh [--serve]" >&2; exit 2 ;;
    esac
done
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
# At -O1 and above emcc's JavaScript optimiser needs Debian's node modules.
export NODE_PATH=/usr/share/nodejs

bash scripts/setup.sh
bash scripts/setup.sh web/packages.txt
prefix=$(bash web/deps.sh | tail -1)

host=${OVRA_WEB_HOST_BUILD:-build/web-host}
echo "web: the data ($host)"
if [ ! -f "$host/CMakeCache.txt" ]; then
    cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVRA_BUILD_TESTS=OFF \
        -DOVRA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$host" --target web_data -j"$jobs"
host=$(cd "$host" && pwd)

echo "web: the game for WebAssembly (build/web-wasm)"
# In batches of files (CMake's unity build), which compiles several times faster; should two
# files of a folder clash in their private names, file by file instead.
configure() {
    emcmake cmake -S . -B build/web-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD="$1" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DOVRA_WEB_DATA="$host/web-data" -DOVRA_WEB_SITE="$root/build/web" \
        -DOVRA_THREADS=OFF -DOVRA_MIXER_AT_RUN_TIME=OFF -DOVRA_FONTCONFIG=OFF -DOVRA_IN_BROWSER=OFF \
        -DOVRA_BUILD_TESTS=OFF -DOVRA_BUILD_BENCH=OFF >/dev/null
}
# Packages found in another prefix stay in CMake's cache: a new prefix starts the folder anew.
if [ "$(cat build/web-wasm/.prefix 2>/dev/null)" != "$prefix" ]; then
    rm -rf build/web-wasm
    mkdir -p build/web-wasm
    echo "$prefix" >build/web-wasm/.prefix
fi
configure ON
if ! cmake --build build/web-wasm -j"$jobs"; then
    echo "web: the batched build failed (names clashing between files of a folder?); building file by file"
    configure OFF
    cmake --build build/web-wasm -j"$jobs"
fi

echo "web: the site is in build/web/ ($(du -sh build/web | cut -f1)); any static web server can host it"
if [ "$serve" = 1 ]; then
    command -v node >/dev/null || bash scripts/setup.sh <(echo nodejs)
    exec node web/serve.mjs build/web
fi
