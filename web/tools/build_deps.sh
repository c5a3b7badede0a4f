#!/usr/bin/env bash
# Builds the browser build's libraries from Debian's source packages with emscripten, once per set
# of versions: web/tools/build_deps.sh PREFIX SOURCE-PACKAGE... (scripts/web passes the list kept in
# scripts/deps). Sources come through a private apt sources list and lists folder, so the machine's
# apt set-up is left as it is.
set -euo pipefail
prefix=$1
shift
source_packages=("$@")
[[ ${#source_packages[@]} -gt 0 ]] || { echo "build_deps.sh: no source packages given" >&2; exit 2; }
work="$prefix.work"
jobs=${QW_WEB_JOBS:-$(nproc)}
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/parts" "$work/apt/cache/archives/partial" "$work/src" "$prefix"

apt=(-q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
# Source entries for the same mirrors and suites as the machine's binary entries.
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -e $f ]] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$work/apt/parts/$(basename "$f")"
done
if [[ -f /etc/apt/sources.list ]]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/apt/parts/list.list"
fi
apt-get "${apt[@]}" update >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; exit 1; }
(cd "$work/src" && apt-get "${apt[@]}" source "${source_packages[@]}" >>"$work/apt.log" 2>&1) ||
  { cat "$work/apt.log" >&2; exit 1; }
src() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1; }

cmake_lib() {  # cmake_lib NAME SOURCE_DIR [options...]
  local name=$1 dir=$2; shift 2
  echo "   $name"
  emcmake cmake -S "$dir" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build/$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build/$name" >>"$work/$name.log" 2>&1 ||
    { tail -n 40 "$work/$name.log" >&2; exit 1; }
}
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"

# Emscripten's sysroot has an SDL2 package file that asks for its download port; ours is found first.
# The browser build is single-threaded: SDL without threads, SQLite without locks.
cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_lib freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF

echo "   sqlite3"
sq=$(src sqlite3)
(cd "$sq" && ./configure >"$work/sqlite3.log" 2>&1 && make sqlite3.c >>"$work/sqlite3.log" 2>&1) ||
  { tail -n 40 "$work/sqlite3.log" >&2; exit 1; }
# Exclusive locking: one connection per file, so the WAL needs no shared memory (which has none here).
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_LOAD_EXTENSION -c "$sq/sqlite3.c" -o "$work/sqlite3.o"
mkdir -p "$prefix/lib" "$prefix/include"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sq/sqlite3.h" "$sq/sqlite3ext.h" "$prefix/include/"

# Header-only JSON from the machine's package, and emscripten's own OpenAL behind a pkg-config name.
mkdir -p "$prefix/share/cmake" "$prefix/lib/pkgconfig"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
# SDL2_image and SDL2_ttf write no pkg-config files under emscripten; the build finds them by these.
for lib in SDL2_image:sdl2 SDL2_ttf:"sdl2 freetype2"; do
  printf 'prefix=%s\nName: %s\nDescription: %s\nVersion: 2\nRequires: %s\nLibs: -L${prefix}/lib -l%s\nCflags: -I${prefix}/include/SDL2\n' \
    "$prefix" "${lib%%:*}" "${lib%%:*}" "${lib#*:}" "${lib%%:*}" >"$prefix/lib/pkgconfig/${lib%%:*}.pc"
done
printf 'Name: openal\nDescription: emscripten OpenAL\nVersion: 1.1\nLibs: -lopenal\nCflags:\n' \
  >"$prefix/lib/pkgconfig/openal.pc"
rm -rf "$work"
