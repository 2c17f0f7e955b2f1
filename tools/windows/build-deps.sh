#!/usr/bin/env bash
# Builds the libraries that the Windows program and its tests link, as static MinGW-w64
# libraries installed under one prefix: libpng and libjpeg-turbo from Debian's source packages
# of the versions that the Linux build uses (the installed libpng-dev and libjpeg62-turbo-dev),
# GoogleTest from the sources that Debian's googletest package installs, and the tests'
# reference decoder stb_image from the headers that libstb-dev installs (with a pkg-config file
# like Debian's). zlib is libz-mingw-w64-dev's.
#   tools/windows/build-deps.sh PREFIX
# A library already built from the same source version with the same toolchain file is not
# built again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
toolchain_id=$(sha256sum "$toolchain" | cut -c1-12)
jobs=$(($(nproc) < 2 ? $(nproc) : 2))

sources=$prefix/src
stamps=$prefix/stamps
mkdir -p "$sources" "$stamps"

upstream_of() { sed -e 's/^[0-9]*://' -e 's/-[^-]*$//' <<<"$1"; }

# The source versions to try for an installed binary package: its own first, then the other
# Debian revisions of the same upstream version that the archive lists, nearest first. The
# archive keeps only the current revisions, so a machine that has not upgraded since a
# security update finds its own revision gone; a neighbouring revision of the same upstream
# release differs only by Debian's patches.
candidate_versions() {
  local source=$1 installed=$2 version
  echo "$installed"
  apt-cache showsrc --only-source "$source" 2>/dev/null | sed -n 's/^Version: //p' | sort -u |
    while read -r version; do
      [[ $version != "$installed" && $(upstream_of "$version") == $(upstream_of "$installed") ]] ||
        continue
      if dpkg --compare-versions "$version" gt "$installed"; then echo "0 $version"; else echo "1 $version"; fi
    done | sort -k1,1 -k2,2V | awk '{print $2}'
}

# Unpacks the source package of an installed binary package under $sources; prints
# "SOURCE VERSION DIRECTORY".
fetch_source() {
  local binary=$1 source installed version directory
  read -r source installed < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$binary")
  for version in $(candidate_versions "$source" "$installed"); do
    directory=$sources/$source-$version
    if [[ ! -e $directory/.unpacked ]]; then
      rm -rf "$directory" "$directory.tmp"
      mkdir -p "$directory.tmp"
      (cd "$directory.tmp" && apt-get source -qq "$source=$version" >"$directory.log" 2>&1) || {
        rm -rf "$directory.tmp"
        continue
      }
      mv "$directory.tmp"/*/ "$directory"
      rm -rf "$directory.tmp"
      touch "$directory/.unpacked"
    fi
    [[ $version == "$installed" ]] ||
      echo "NOTE: $source $installed (installed) is no longer in the archive; using the source of $version" >&2
    echo "$source $version $directory"
    return
  done
  echo "build-deps.sh: no source of $source $installed in the archive (tools/windows/deb-src.sh)" >&2
  return 1
}

# Configures, builds and installs one CMake project into the prefix, unless the stamp exists.
#   build_cmake NAME STAMP SOURCE-DIR CMAKE-OPTION...
build_cmake() {
  local name=$1 stamp=$stamps/$2-$toolchain_id source_dir=$3
  shift 3
  if [[ -e $stamp ]]; then
    echo "$name: built already ($(basename "$stamp"))"
    return
  fi
  echo "$name: building"
  local build_dir=$prefix/build/$name
  rm -rf "$build_dir"
  mkdir -p "$prefix/build"
  local log=$build_dir.log
  if ! cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCP_WINDOWS_DEPS="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$log" 2>&1 ||
    ! cmake --build "$build_dir" -j "$jobs" >>"$log" 2>&1 ||
    ! cmake --install "$build_dir" >>"$log" 2>&1; then
    tail -30 "$log" >&2
    return 1
  fi
  rm -rf "$build_dir"
  touch "$stamp"
}

fetched=$(fetch_source libpng-dev)
read -r source version directory <<<"$fetched"
build_cmake libpng "$source-$version" "$directory" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF

fetched=$(fetch_source libjpeg62-turbo-dev)
read -r source version directory <<<"$fetched"
build_cmake libjpeg-turbo "$source-$version" "$directory" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
  -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm

version=$(dpkg-query -W -f='${Version}' googletest)
build_cmake googletest "googletest-$version" /usr/src/googletest \
  -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON

# stb is a set of headers; Debian's libstb is their implementations compiled. Ours holds
# stb_image, the one that the tests compare with.
stb_headers=$(dirname "$(dpkg-query -L libstb-dev | grep '/stb_image\.h$')")
stb_source=$sources/stb
mkdir -p "$stb_source" "$prefix/include" "$prefix/lib/pkgconfig"
printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n' >"$stb_source/stb_image.c"
cat >"$stb_source/CMakeLists.txt" <<'END'
cmake_minimum_required(VERSION 3.25)
project(stb C)
add_library(stb STATIC stb_image.c)
target_include_directories(stb PRIVATE "${STB_HEADERS}")
install(TARGETS stb ARCHIVE DESTINATION lib)
END
build_cmake stb "stb-$(dpkg-query -W -f='${Version}' libstb-dev)" "$stb_source" \
  -DSTB_HEADERS="$stb_headers"
ln -sfn "$stb_headers" "$prefix/include/stb"
cat >"$prefix/lib/pkgconfig/stb.pc" <<END
prefix=$prefix
includedir=\${prefix}/include/stb
libdir=\${prefix}/lib

Name: stb
Description: stb_image for Windows, from libstb-dev's headers
Version: $(dpkg-query -W -f='${Version}' libstb-dev)
Libs: -L\${libdir} -lstb
Cflags: -I\${includedir}
END
