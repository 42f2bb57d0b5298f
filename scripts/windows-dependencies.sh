#!/usr/bin/env bash
# Builds the importer's libraries for Windows from Debian's own source packages, with mingw-w64,
# statically, into FOLDER/prefix: windows-dependencies.sh FOLDER (build-windows-deps by default).
# Debian packages none of them for mingw. The sources come through a private apt configuration
# in FOLDER (a deb-src entry for the archive the system's own entries name), so that the system's
# apt setup is left as it is; the build is done again only when a package's version changes.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath -m "${1:-build-windows-deps}")
host=x86_64-w64-mingw32
packages=(libogg libvorbis flac opus mpg123 lame libsndfile libsoxr)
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
(cd "$folder/sources" && apt-get "${apt_options[@]}" -qq source --download-only "${packages[@]}")

# The versions fetched key the build: the same ones, and nothing is built again.
key=$(cd "$folder/sources" && ls ./*.dsc | sort)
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
    -DVELBRIN_WINDOWS_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" >/dev/null
  cmake --build "$source/build" -j "$jobs" >/dev/null
  cmake --install "$source/build" >/dev/null
}

with_autotools() {
  local source
  source=$(unpacked "$1")
  shift
  (cd "$source" && ./configure --host=$host --prefix="$prefix" --enable-static --disable-shared \
    CC=$host-gcc-posix CXX=$host-g++-posix CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
    "$@" >/dev/null && make -j "$jobs" >/dev/null && make install >/dev/null)
}

with_cmake libogg
with_cmake libvorbis
# Stack protection's helpers live in libssp on mingw.
with_cmake flac -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF \
  -DWITH_OGG=ON -DCMAKE_C_FLAGS=-DFLAC__NO_DLL -DCMAKE_EXE_LINKER_FLAGS=-lssp
with_autotools opus --disable-doc --disable-extra-programs LIBS=-lssp
with_autotools mpg123 --disable-components --enable-libmpg123 --with-default-audio=dummy \
  LIBS=-lshlwapi
with_autotools lame --disable-frontend --disable-decoder
with_cmake libsndfile -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DENABLE_EXTERNAL_LIBS=ON \
  -DENABLE_MPEG=ON -DCMAKE_C_FLAGS=-DFLAC__NO_DLL -DINSTALL_MANPAGES=OFF
with_cmake libsoxr -DWITH_OPENMP=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTS=OFF -DWITH_LSR_BINDINGS=OFF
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
