#!/usr/bin/env bash
# Builds the importer's libraries for Windows from Debian's own source packages, with mingw-w64,
# statically, into FOLDER/prefix: windows-dependencies.sh FOLDER (build-windows-deps by default).
# Debian packages none of them for mingw. They are built as Debian builds them where it changes
# their results, so that a converted recording gives the Linux build's bytes (docs/windows.md).
# The sources come through a private apt configuration in FOLDER (a deb-src entry for the archive
# the system's own entries name), so that the system's apt setup is left as it is; the build is
# done again only when a package's version or the way it is built changes.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath -m "${1:-build-windows-deps}")
host=x86_64-w64-mingw32
packages=(libogg libvorbis flac opus mpg123 lame libsndfile libsoxr)
# glibc's sources for a few of its mathematical functions (below); nothing else of it is built.
sources=("${packages[@]}" glibc)
jobs=$(nproc)

apt_dir=$folder/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" \
  "$folder/sources"
cat >"$apt_dir/sources.list.d/debian-sources.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1)
apt-get "${apt_options[@]}" -qq update
(cd "$folder/sources" && apt-get "${apt_options[@]}" -qq source --download-only "${sources[@]}")

# The versions fetched and how they are built key the build: the same, and nothing is built again.
key=$( (cd "$folder/sources" && ls ./*.dsc | sort) &&
  cat scripts/windows-dependencies.sh cmake/mingw-w64-x86_64.cmake scripts/windows-math/* |
  sha256sum)
prefix=$folder/prefix
if [ -f "$prefix/versions" ] && [ "$(cat "$prefix/versions")" = "$key" ]; then
  echo "windows-dependencies.sh: up to date in $prefix"
  exit 0
fi
rm -rf "$prefix" "$folder/work"
mkdir -p "$prefix" "$folder/work"

unpacked() {
  local dsc
  dsc=$(ls "$folder/sources/$1"_*.dsc)
  rm -rf "$folder/work/$1"
  dpkg-source --no-check -x "$dsc" "$folder/work/$1" >/dev/null
  echo "$folder/work/$1"
}

with_cmake() {
  local source
  source=$(unpacked "$1")
  shift
  cmake -S "$source" -B "$source/build" -G Ninja --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DVELBRIN_WINDOWS_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@"
  cmake --build "$source/build" -j "$jobs"
  cmake --install "$source/build"
}

with_autotools() {
  local source
  source=$(unpacked "$1")
  shift
  (cd "$source" && ./configure --host=$host --prefix="$prefix" --enable-static --disable-shared \
    CC=$host-gcc-posix CXX=$host-g++-posix CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
    "$@" && make -j "$jobs" && make install)
}

# Each package's build in the background, its output in FOLDER/logs, shown when it fails: most of
# the time goes to configure scripts, which run on one core, so the independent ones go together.
mkdir -p "$folder/logs"
started=()
in_background() {
  local name=$1
  shift
  "$@" >"$folder/logs/$name.log" 2>&1 &
  started+=("$!:$name")
}
wait_for_started() {
  local entry failed=0
  for entry in "${started[@]}"; do
    wait "${entry%%:*}" && continue
    failed=1
    echo "windows-dependencies.sh: ${entry#*:} failed:" >&2
    tail -n 40 "$folder/logs/${entry#*:}.log" >&2
  done
  started=()
  return "$failed"
}

# mingw's own single-precision sine, cosine (x87 code) and arc cosine round about one result in a
# hundred differently from glibc's; libsoxr's FFTs (its path from 48 kHz to 8 kHz) and libvorbis's
# decoder compute with them, and a few samples came out a step apart. glibc's own code for them,
# from Debian's sources of glibc, is built here and linked into libsoxr and libvorbis under names
# of their own, so that nothing else changes.
glibc_math=(s_sinf s_cosf s_sincosf s_sincosf_data e_acosf)
glibc_math_names=(sinf cosf sincosf acosf)
build_glibc_math() {
  local source=$folder/work/glibc objects=$folder/work/glibc-math name names=()
  mkdir -p "$source" "$objects"
  tar -xJf "$(ls "$folder/sources"/glibc_*.orig.tar.xz)" -C "$source" --strip-components=1 \
    --wildcards '*/sysdeps/ieee754/flt-32/*'
  for name in "${glibc_math_names[@]}"; do
    names+=("-D__$name=velbrin_glibc_$name" "-D__ieee754_$name=velbrin_glibc_$name")
  done
  for name in "${glibc_math[@]}"; do
    $host-gcc-posix -O2 -c -I "$PWD/scripts/windows-math" -I "$source/sysdeps/ieee754/flt-32" \
      "${names[@]}" "$source/sysdeps/ieee754/flt-32/$name.c" -o "$objects/glibc_$name.o"
  done
  $host-gcc-posix -O2 -c -I "$PWD/scripts/windows-math" \
    "$PWD/scripts/windows-math/math_invalidf.c" \
    -o "$objects/glibc_math_invalidf.o"
}
# A library's calls of those functions go to glibc's copies, which its archive then holds.
with_glibc_math() {
  local archive=$prefix/lib/$1 name renames=()
  for name in "${glibc_math_names[@]}"; do
    renames+=(--redefine-sym "$name=velbrin_glibc_$name")
  done
  $host-objcopy "${renames[@]}" "$archive"
  $host-ar rs "$archive" "$folder"/work/glibc-math/*.o
}

ogg_family() {
  with_cmake libogg
  # Debian's build takes libvorbis's own flags for x86 Linux, -ffast-math among them, which
  # change its arithmetic (-O2 from Debian's defaults); CMake's release flags would not.
  with_cmake libvorbis -DCMAKE_BUILD_TYPE= \
    "-DCMAKE_C_FLAGS=-O2 -ffast-math -mno-ieee-fp -fsigned-char -D_REENTRANT"
  with_glibc_math libvorbis.a
  # Stack protection's helpers live in libssp on mingw.
  with_cmake flac -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF \
    -DWITH_OGG=ON -DCMAKE_C_FLAGS=-DFLAC__NO_DLL -DCMAKE_EXE_LINKER_FLAGS=-lssp
}
in_background ogg-vorbis-flac ogg_family
in_background opus with_autotools opus --disable-doc --disable-extra-programs LIBS=-lssp
in_background mpg123 with_autotools mpg123 --disable-components --enable-libmpg123 \
  --with-default-audio=dummy LIBS=-lshlwapi
in_background lame with_autotools lame --disable-frontend --disable-decoder
soxr() {
  with_cmake libsoxr -DWITH_OPENMP=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTS=OFF -DWITH_LSR_BINDINGS=OFF
  with_glibc_math libsoxr.a
}
build_glibc_math
in_background libsoxr soxr
wait_for_started
# libsndfile takes all of the codecs above.
in_background libsndfile with_cmake libsndfile -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
  -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=ON -DCMAKE_C_FLAGS=-DFLAC__NO_DLL -DINSTALL_MANPAGES=OFF
wait_for_started
# libsoxr installs its pkg-config file on Unix systems only.
soxr_version=$(sed -n 's/^Version: *//p' "$folder/sources"/libsoxr_*.dsc | cut -d- -f1)
cat >"$prefix/lib/pkgconfig/soxr.pc" <<PC
prefix=$prefix
Name: soxr
Description: High quality, one-dimensional sample-rate conversion library
Version: $soxr_version
Libs: -L\${prefix}/lib -lsoxr
Cflags: -I\${prefix}/include
PC

echo "$key" >"$prefix/versions"
echo "windows-dependencies.sh: built ${packages[*]} into $prefix"
