#!/usr/bin/env bash
# Builds the libraries that the WebAssembly module and its tests link, as static libraries
# installed under one prefix: zlib, libpng and libjpeg-turbo from Debian's source packages of
# the versions that the Linux build uses (the installed zlib1g-dev, libpng-dev and
# libjpeg62-turbo-dev), GoogleTest from the sources that Debian's googletest package installs,
# and the tests' reference decoder stb_image from the headers that libstb-dev installs.
# (tools/deps/source-packages.sh)
#   tools/web/build-deps.sh PREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/tools/deps/source-packages.sh"
prefix_arg=$(mkdir -p "$1" && cd "$1" && pwd)
# What the toolchain file gives emcc, for zlib's configure script too: the prebuilt system
# libraries only, and Debian's node modules.
export EM_FROZEN_CACHE=1 NODE_PATH=/usr/share/nodejs
deps_init "$prefix_arg" "$root/cmake/toolchains/emscripten.cmake" emcc \
  -DCP_WEB_DEPS="$prefix_arg"

# Debian's zlib source lacks the win32/ folder that its CMake list names: its own configure
# script, through emscripten's wrappers, builds the static library.
zlib_steps() {
  local build_dir=$prefix/build/zlib
  rm -rf "$build_dir" &&
    cp -a "$1" "$build_dir" &&
    (cd "$build_dir" && emconfigure ./configure --static --prefix="$prefix" &&
      emmake make -j "$jobs" libz.a && emmake make install) &&
    rm -rf "$build_dir"
}
fetched=$(fetch_source zlib1g-dev)
read -r source version directory <<<"$fetched"
built_already zlib "$source-$version" || run_build zlib "$source-$version" zlib_steps "$directory"

fetched=$(fetch_source libpng-dev)
read -r source version directory <<<"$fetched"
build_cmake libpng "$source-$version" "$directory" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

# No SIMD: libjpeg-turbo's is x86 and Arm assembly.
fetched=$(fetch_source libjpeg62-turbo-dev)
read -r source version directory <<<"$fetched"
build_cmake libjpeg-turbo "$source-$version" "$directory" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DWITH_SIMD=OFF

build_googletest
build_stb
