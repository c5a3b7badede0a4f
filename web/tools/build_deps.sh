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

# Every byte of the libraries is downloaded before the first frame, and only Box2D runs in the
# update: it is built for speed, the rest for size.
cmake_lib() {  # cmake_lib NAME SOURCE_DIR BUILD_TYPE [options...]
  local name=$1 dir=$2 type=$3; shift 3
  echo "   $name"
  emcmake cmake -S "$dir" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build/$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build/$name" >>"$work/$name.log" 2>&1 ||
    { tail -n 40 "$work/$name.log" >&2; exit 1; }
}
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"

# Emscripten's sysroot has an SDL2 package file that asks for its download port; ours is found first.
# The browser build is single-threaded: SDL without threads, SQLite without locks. Sound goes through
# OpenAL, so SDL has no audio; nor the subsystems a page never has (haptics, HID devices, power,
# locales, shared objects).
# Its surfaces only ever hold 32-bit colour: no YUV, palettes, run-length encoding or 16-bit
# tables, and the software renderer (the fallback where a page has no WebGL) blends through the
# generic blitter rather than hundreds of generated ones.
# Nor the blitters and software drawing for 8-, 16- and 10-bit surfaces, which SDL picks by format at
# run time and so keeps whole (web/tools/sdl2_32bit_surfaces.patch): such a surface is refused as
# unsupported instead.
patch -p1 -s -d "$(src libsdl2)" <"$(dirname "$0")/sdl2_32bit_surfaces.patch" ||
  { echo "build_deps.sh: sdl2_32bit_surfaces.patch does not apply to $(src libsdl2)" >&2; exit 1; }
cmake_lib sdl2 "$(src libsdl2)" MinSizeRel -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_AUDIO=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_LOADSO=OFF \
  "-DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 -DSDL_HAVE_BLIT_AUTO=0 -DSDL_HAVE_BLIT_N_RGB565=0"
# FreeType with the modules our TrueType fonts need, hinted as on the desktop (the TrueType
# interpreter, the auto-hinter where a font has no hints), and no other font formats; nor glyph
# names, which text drawing never asks for.
ft=$(src freetype)
cat >"$ft/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
# Nor what our fonts never hold or need (static, hinted TrueType outlines of Latin text):
# compressed or Mac-packed fonts, variations, embedded bitmaps, colour layers, SVG glyphs, glyph
# names, and the auto-hinter's CJK and Indic scripts. Their hinting is the same as before.
for option in FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_POSTSCRIPT_NAMES \
  FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK \
  FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS \
  TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF AF_CONFIG_OPTION_CJK \
  AF_CONFIG_OPTION_INDIC; do
  sed -i "s|^#define $option\\b.*|/* no $option */|" "$ft/include/freetype/config/ftoption.h"
done
cmake_lib freetype "$ft" MinSizeRel -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$(src libsdl2-ttf)" MinSizeRel -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# Our sprites are SVG; PNG stays for bitmaps and for screenshots.
cmake_lib sdl2_image "$(src libsdl2-image)" MinSizeRel -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib box2d "$(src box2d)" Release -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF

echo "   sqlite3"
sq=$(src sqlite3)
# Left out: all that the stores never use (extensions, UTF-16, JSON, tracing, the shared cache,
# views, triggers, virtual tables, window functions, ALTER, ANALYZE, EXPLAIN...); the integrity
# check, WAL, UPSERT and the backup stay. Given to configure, the
# parser and the keyword table are generated without them too.
# What a table or a query of ours may plausibly come to use (AUTOINCREMENT, CHECK, WITH, UNION, the
# date functions) stays, so that a new store does not break in the browser alone.
sqlite_omit=(LOAD_EXTENSION DEPRECATED UTF16 JSON TRACE SHARED_CACHE PROGRESS_CALLBACK COMPLETE DECLTYPE
  GET_TABLE TCL_VARIABLE AUTHORIZATION INTROSPECTION_PRAGMAS COMPILEOPTION_DIAGS ALTERTABLE ANALYZE EXPLAIN
  FOREIGN_KEY GENERATED_COLUMNS INCRBLOB REINDEX TEMPDB TRIGGER VIEW VIRTUALTABLE WINDOWFUNC AUTOVACUUM
  BLOB_LITERAL SCHEMA_PRAGMAS SCHEMA_VERSION_PRAGMAS FLAG_PRAGMAS LOCALTIME LIKE_OPTIMIZATION
  OR_OPTIMIZATION BETWEEN_OPTIMIZATION XFER_OPT AUTOMATIC_INDEX TRUNCATE_OPTIMIZATION)
sqlite_flags="${sqlite_omit[*]/#/-DSQLITE_OMIT_}"
(cd "$sq" && CFLAGS="$sqlite_flags" ./configure >"$work/sqlite3.log" 2>&1 && make sqlite3.c >>"$work/sqlite3.log" 2>&1) ||
  { tail -n 40 "$work/sqlite3.log" >&2; exit 1; }
# Exclusive locking: one connection per file, so the WAL needs no shared memory (which has none here).
# shellcheck disable=SC2086  # one flag a word
emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_UNTESTABLE \
  $sqlite_flags -c "$sq/sqlite3.c" -o "$work/sqlite3.o"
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
