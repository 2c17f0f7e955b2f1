#!/usr/bin/env bash
# Builds the page: the program for WebAssembly with Debian's emscripten, and the site that serves
# it. Installs the Debian packages that are missing (tools/web/debian-packages.txt), builds the
# static libraries that the module links (once; tools/web/build-deps.sh), cross-builds everything
# into build/web, writes the site (build/web/site) and its zip, and runs the tests: the plain C++
# ones through ctest with node as the emulator (the decoders, the export, the conformance
# suites, the pipeline, the plain logic and the embedded pictures, compiled as the page has
# them), then the page itself in headless Chromium and in WebKit (tests/web).
#   tools/make-web.sh [--no-tests]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/web
jobs=$(($(nproc) < 2 ? $(nproc) : 2))
# The libraries live outside the clone, built once for every clone and build folder.
deps=$(tools/cache-dir.sh deps-web)
tools/deps/ready.sh web "$deps"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake \
  -DCP_WEB_DEPS="$deps" -DCP_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$jobs"

version=$(sed -n 's/^project(captcha-prank VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip="$PWD/$build/captcha-prank-$version-web.zip"
rm -f "$zip"
(cd "$build/site" && cmake -E tar cf "$zip" --format=zip .)
echo "the site: $build/site ($zip)"

if [[ ${1:-} != --no-tests ]]; then
  # The layers of the page's front end as this build links them; the format rule is the Linux
  # build's to check.
  tools/check-layers.sh "$build/layers.txt"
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
  # The page in a real browser; its BMP is compared with the Linux program's render where
  # ./test has built one.
  linux=build/test/app/captcha-prank
  [[ -x $linux ]] || linux=
  /usr/bin/python3 tests/web/page_test.py "$build/site" $linux
fi
