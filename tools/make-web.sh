#!/usr/bin/env bash
# Builds the core and the program's plain C++ for WebAssembly with Debian's emscripten and runs
# their tests under node: installs the Debian packages that are missing
# (tools/web/debian-packages.txt), builds the static libraries that the module links (once;
# tools/web/build-deps.sh), cross-builds everything into build/web, and runs the tests through
# ctest with node as the emulator (the decoders, the export, the conformance suites, the plain
# logic and the embedded pictures, compiled as the page will have them).
#   tools/make-web.sh [--no-tests]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/web
jobs=$(($(nproc) < 2 ? $(nproc) : 2))
tools/deps/ready.sh web "$build/deps"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake \
  -DCP_WEB_DEPS="$PWD/$build/deps" -DCP_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$jobs"

if [[ ${1:-} != --no-tests ]]; then
  # The layer and format rules are the Linux build's to check.
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE '^rules$'
  # The declared pictures as prepared-pictures made them under node, against the Linux
  # build's where ./test has made one: the same decoding and preparation, the same pixels.
  prepared=program/prepared/prepared_pictures.cpp
  if [[ -e build/test/$prepared ]]; then
    cmp -s "build/test/$prepared" "$build/$prepared" || {
      echo "make-web.sh: the pictures prepared in WebAssembly differ from the Linux build's" >&2
      exit 1
    }
    echo "pictures prepared in WebAssembly: the same bytes as the Linux build's"
  fi
fi
