# Sourced by scripts/web: the C libraries of the game built for WebAssembly from Debian's own source
# packages (Debian's emscripten ships no ports, and its ports would download). The finished prefix is
# kept outside the clone, under a key made of every source version, the toolchain's version and this
# file, so a second build (or another clone on the same machine) reuses it.

WEB_SOURCES=(libsdl2 box2d zlib libogg libvorbis libpng1.6 freetype harfbuzz libsdl2-ttf libsdl2-image
  libsdl2-mixer sqlite3)
WEB_CACHE=${TAMBLOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tamblor-web}
WEB_JOBS=${WEB_JOBS:-4}

# Debian images often carry no deb-src lines: add them for the same archives the binaries come from.
ensure_deb_src() {
  if apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Version:'; then return 0; fi
  local list=/etc/apt/sources.list.d/tamblor-deb-src.sources sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: .*/Types: deb-src/' |
      $sudo tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/tamblor-deb-src.list >/dev/null
  fi
  (
    flock -w 1800 9 || exit 1
    $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
  ) 9>"${TMPDIR:-/tmp}/tamblor-install.lock"
  apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Version:' || {
    echo "scripts/web: no Debian source packages can be found (deb-src)" >&2
    return 1
  }
}

source_version() {
  apt-cache showsrc --only-source "$1" | sed -n 's/^Version: //p' | sort -V | tail -1
}

web_deps_key() {
  local parts=() s
  for s in "${WEB_SOURCES[@]}"; do parts+=("$s=$(source_version "$s")"); done
  parts+=("emcc=$(dpkg-query -W -f='${Version}' emscripten)")
  # The recipes themselves: a changed flag rebuilds, an edit elsewhere in the scripts does not.
  parts+=("recipes=$(declare -f web_cmake_lib build_zlib build_sqlite build_chain build_sdl_addons | sha256sum | cut -c1-16)")
  printf '%s\n' "${parts[@]}" | sha256sum | cut -c1-16
}

# emcmake's default emulator passes --experimental-wasm-threads, which node 20 refuses: every
# try-run (type sizes, endianness) then fails and the libraries configure wrongly.
WEB_EMULATOR="-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch"

web_cmake_lib() {  # NAME SRC_DIR [cmake args]
  local name=$1 src=$2
  shift 2
  local b=$WORK/build-$name
  emcmake cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    "$WEB_EMULATOR" "$@" >"$WORK/$name.log" 2>&1 &&
    cmake --build "$b" -j "$WEB_JOBS" >>"$WORK/$name.log" 2>&1 &&
    cmake --install "$b" >>"$WORK/$name.log" 2>&1 || {
    echo "scripts/web: $name failed to build; the last lines of $WORK/$name.log:" >&2
    tail -20 "$WORK/$name.log" >&2
    return 1
  }
  echo "  built $name"
}

srcdir() { find "$WORK/src" -maxdepth 1 -mindepth 1 -type d -name "$1*" | head -1; }

build_zlib() {  # its CMake file wants win32/, which the Debian source drops
  local s
  s=$(srcdir zlib)
  (
    cd "$s" && mkdir -p "$WORK/zlib-obj" || exit 1
    [[ -f zconf.h ]] || cp zconf.h.in zconf.h
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
      trees uncompr zutil; do
      emcc -O2 -DHAVE_UNISTD_H -DZ_HAVE_UNISTD_H -c "$f.c" -o "$WORK/zlib-obj/$f.o" || exit 1
    done
    emar rcs "$PREFIX/lib/libz.a" "$WORK"/zlib-obj/*.o && cp zlib.h zconf.h "$PREFIX/include/"
  ) >"$WORK/zlib.log" 2>&1 || { echo "scripts/web: zlib failed; see $WORK/zlib.log" >&2; return 1; }
  echo "  built zlib"
}

build_sqlite() {  # the Debian source has no amalgamation: make it on the host first
  local s
  s=$(srcdir sqlite3)
  (
    set -e
    mkdir -p "$WORK/sqlite-host"
    cd "$WORK/sqlite-host"
    "$s/configure" --disable-tcl >/dev/null
    make -j "$WEB_JOBS" sqlite3.c sqlite3.h
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o
    emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h "$PREFIX/include/"
  ) >"$WORK/sqlite.log" 2>&1 || { echo "scripts/web: sqlite failed; see $WORK/sqlite.log" >&2; return 1; }
  echo "  built sqlite"
}

build_chain() {  # runs one dependency chain; the chains run side by side
  case $1 in
    sdl)
      web_cmake_lib sdl2 "$(srcdir libsdl2-2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
    box2d)
      web_cmake_lib box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF ;;
    sqlite) build_sqlite ;;
    media)
      build_zlib &&
        web_cmake_lib ogg "$(srcdir libogg)" &&
        web_cmake_lib vorbis "$(srcdir libvorbis)" -DOGG_LIBRARY="$PREFIX/lib/libogg.a" \
          -DOGG_INCLUDE_DIR="$PREFIX/include" &&
        web_cmake_lib png "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
          -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" &&
        web_cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
          -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
          -DZLIB_INCLUDE_DIR="$PREFIX/include" &&
        web_cmake_lib harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
          -DHB_BUILD_UTILS=OFF -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
          -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" ;;
  esac
}

build_sdl_addons() {
  local sdl="-DSDL2_DIR=$PREFIX/lib/cmake/SDL2"
  web_cmake_lib sdl2_ttf "$(srcdir libsdl2-ttf)" "$sdl" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" &
  local ttf=$!
  web_cmake_lib sdl2_image "$(srcdir libsdl2-image)" "$sdl" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" \
    -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" &
  local img=$!
  web_cmake_lib sdl2_mixer "$(srcdir libsdl2-mixer)" "$sdl" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VORBIS=VORBISFILE \
    -DVorbis_Vorbis_LIBRARY="$PREFIX/lib/libvorbis.a" -DVorbis_File_LIBRARY="$PREFIX/lib/libvorbisfile.a" \
    -DVorbis_Vorbis_INCLUDE_DIR="$PREFIX/include" -DVorbis_File_INCLUDE_DIR="$PREFIX/include" \
    -DOgg_LIBRARY="$PREFIX/lib/libogg.a" -DOgg_INCLUDE_DIR="$PREFIX/include" &
  local mix=$!
  local ok=0
  wait $ttf || ok=1
  wait $img || ok=1
  wait $mix || ok=1
  return $ok
}

# Sets WEB_PREFIX to a finished prefix, building it first when the cache has none for this key.
ensure_web_deps() {
  ensure_deb_src
  local key
  key=$(web_deps_key)
  WEB_PREFIX=$WEB_CACHE/prefix-$key
  [[ -f $WEB_PREFIX/.complete ]] && return 0
  mkdir -p "$WEB_CACHE"
  exec 8>"$WEB_CACHE/build.lock"
  flock -w 3600 8 || { echo "scripts/web: another build held the library cache lock for an hour" >&2; return 1; }
  if [[ -f $WEB_PREFIX/.complete ]]; then exec 8>&-; return 0; fi
  echo "building the web libraries into $WEB_PREFIX (a few minutes, once)"
  local began=$SECONDS
  WORK=$WEB_CACHE/work-$key
  PREFIX=$WEB_PREFIX.partial
  rm -rf "$WORK" "$PREFIX"
  mkdir -p "$WORK/src" "$PREFIX/include" "$PREFIX/lib"
  (cd "$WORK/src" && apt-get source -qq "${WEB_SOURCES[@]}" >"$WORK/source.log" 2>&1) ||
    { echo "scripts/web: apt-get source failed; see $WORK/source.log" >&2; return 1; }
  # Header-only libraries come from the host's packages.
  cp -a /usr/include/nlohmann /usr/include/fmt /usr/include/spdlog /usr/include/CLI "$PREFIX/include/"
  local pids=() c ok=0
  for c in sdl box2d sqlite media; do
    build_chain $c &
    pids+=($!)
  done
  for c in "${pids[@]}"; do wait "$c" || ok=1; done
  ((ok == 0)) && build_sdl_addons || ok=1
  ((ok == 0)) || return 1
  touch "$PREFIX/.complete"
  mv "$PREFIX" "$WEB_PREFIX"
  rm -rf "$WORK"
  exec 8>&-
  echo "web libraries built in $((SECONDS - began)) s"
}

