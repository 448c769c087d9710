#!/usr/bin/env bash
# The SDL2 family for WebAssembly, built once from Debian's own source packages and kept in a
# cache outside the clone. Prints the installed prefix on its last line.
#
#   bash web/deps.sh [--refresh]    --refresh: read the source lists again before choosing
#
# The sources come through a private apt set-up under the cache (its own sources list, package
# lists and download cache), so the system's apt configuration is read, never changed. The
# prefix is keyed on the five source versions, emcc's version and this recipe: a second run,
# or CI on the same machine, finds it and builds nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${OVRA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ovra-balloon-web}
jobs=${OVRA_WEB_JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6
refresh=0
[ "${1:-}" = "--refresh" ] && refresh=1
mkdir -p "$cache"
say() { echo "web/deps: $*" >&2; }

# --- private apt set-up: the system's Debian sources, as source entries ---------------------
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts"
if [ ! -s "$apt_dir/sources.sources" ]; then
    # Every stanza of the system's deb822 lists that is signed by Debian's archive key, as deb-src.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /debian-archive-keyring/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
        /etc/apt/sources.list.d/*.sources 2>/dev/null >"$apt_dir/sources.sources" || true
    if [ ! -s "$apt_dir/sources.sources" ] && [ -f /etc/apt/sources.list ]; then
        sed -n -E 's/^deb (\[[^]]*\] )?/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
    fi
fi
touch "$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o "Dir::Cache::archives=$apt_dir/archives"
          -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
[ -s "$apt_dir/sources.sources" ] && cp "$apt_dir/sources.sources" "$apt_dir/parts/debian.sources"
if [ "$refresh" = 1 ] || ! ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1; then
    say "reading Debian's source lists (private apt set-up in $apt_dir)"
    apt-get "${apt_opts[@]}" update -qq >&2
fi

# Source package names and how to find their versions.
sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype)
version_of() { apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1; }
versions=""
for s in "${sources[@]}"; do
    v=$(version_of "$s")
    [ -n "$v" ] || { say "no source package $s in the lists"; exit 1; }
    versions+="$s=$v "
done
emcc_version=$(emcc --version | head -1)
key=$(printf '%s\n%s\n' "$versions" "$emcc_version" | cat - "$0" "$here/sdl2_checks.cmake" | sha256sum | cut -c1-16)
prefix=$cache/prefix-$key
if [ -f "$prefix/.complete" ]; then
    say "SDL2 family for wasm found in $prefix"
    echo "$prefix"
    exit 0
fi

say "building the SDL2 family for wasm ($versions) into $prefix"
work=$cache/build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/src"
(cd "$work/src" && apt-get "${apt_opts[@]}" source -qq "${sources[@]}" >"$work/source.log" 2>&1) || {
    cat "$work/source.log" >&2
    exit 1
}
dir_of() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -iname "$1-[0-9]*" | head -1; }
export NODE_PATH=/usr/share/nodejs

build() { # build NAME SOURCE_DIR CMAKE_ARGS...
    local name=$1 src=$2
    shift 2
    local b=$work/b-$name
    {
        emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
            -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" &&
            cmake --build "$b" -j"$jobs" && cmake --install "$b"
    } >"$work/$name.log" 2>&1 || {
        tail -40 "$work/$name.log" >&2
        say "$name failed (log: $work/$name.log)"
        return 1
    }
    say "$name built"
}

sdl=$(dir_of libsdl2)
image=$(dir_of libsdl2-image)
mixer=$(dir_of libsdl2-mixer)
ttf=$(dir_of libsdl2-ttf)
ft=$(dir_of freetype)
# The image library's package file still asks for libpng and libjpeg when stb decodes them.
sed -i -E 's/if\((SDL2IMAGE_(PNG|JPG)) AND NOT SDL2IMAGE_VENDORED/if(\1 AND NOT SDL2IMAGE_VENDORED AND NOT SDL2IMAGE_BACKEND_STB/' \
    "$image/SDL2_imageConfig.cmake.in"

# SDL2's configure checks the C library one link at a time, minutes in all; for the SDL2 and emcc
# the answers were taken from, they are given to it up front.
sdl_checks=()
case "$versions $emcc_version" in
*libsdl2=2.26.5+*" emcc "*" 3.1.6 "*) sdl_checks=(-C "$here/sdl2_checks.cmake") ;;
esac

# SDL2 and FreeType side by side; then the three on top.
build sdl2 "$sdl" "${sdl_checks[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF &
p1=$!
build freetype "$ft" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE &
p2=$!
ok=1
wait $p1 || ok=0
wait $p2 || ok=0
[ "$ok" = 1 ] || exit 1
build sdl2_image "$image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF &
p1=$!
build sdl2_mixer "$mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF &
p2=$!
build sdl2_ttf "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF &
p3=$!
wait $p1 || ok=0
wait $p2 || ok=0
wait $p3 || ok=0
[ "$ok" = 1 ] || exit 1

# The JSON library is headers only: the game's build finds it in the prefix like the rest (the
# system's include folder must stay out of a wasm build).
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
printf '%s\n%s\n' "$versions" "$emcc_version" >"$prefix/.complete"
rm -rf "$work"
say "SDL2 family ready in $prefix"
echo "$prefix"
