#!/usr/bin/env bash
# Builds the libraries that the Windows program and its tests link, as static MinGW-w64
# libraries installed under one prefix: libpng and libjpeg-turbo from Debian's source packages
# of the versions that the Linux build uses (the installed libpng-dev and libjpeg62-turbo-dev),
# GoogleTest from the sources that Debian's googletest package installs, and the tests'
# reference decoder stb_image from the headers that libstb-dev installs. zlib is
# libz-mingw-w64-dev's. (tools/deps/source-packages.sh)
#   tools/windows/build-deps.sh PREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/tools/deps/source-packages.sh"
prefix_arg=$(mkdir -p "$1" && cd "$1" && pwd)
deps_init "$prefix_arg" "$root/cmake/toolchains/mingw-w64-x86_64.cmake" x86_64-w64-mingw32-g++-posix \
  -DCP_WINDOWS_DEPS="$prefix_arg"

fetched=$(fetch_source libpng-dev)
read -r source version directory <<<"$fetched"
build_cmake libpng "$source-$version" "$directory" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF

fetched=$(fetch_source libjpeg62-turbo-dev)
read -r source version directory <<<"$fetched"
build_cmake libjpeg-turbo "$source-$version" "$directory" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
  -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm

build_googletest
build_stb
