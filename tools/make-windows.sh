#!/usr/bin/env bash
# Builds for Windows on Debian with MinGW-w64 and tests under Wine: installs the Debian
# packages that are missing, builds the static libraries that the program links (once;
# tools/windows/build-deps.sh), cross-builds the plain C++ core and its tests into
# build/windows and runs the tests under Wine through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh tools/windows/debian-packages.txt
tools/windows/deb-src.sh

build=build/windows
jobs=$(($(nproc) < 2 ? $(nproc) : 2))
start=$(date +%s)
tools/windows/build-deps.sh "$build/deps"
echo "libraries for Windows ready in $(($(date +%s) - start)) s"

# The program itself waits for its Win32 front end: CP_BUILD_PROGRAM=OFF. Warnings are not
# errors here: GCC 12 at -O3 reports a false -Wstringop-overflow inside std::vector in the
# decoder tests' fixture writers.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
  -DCP_WINDOWS_DEPS="$PWD/$build/deps" -DCP_BUILD_PROGRAM=OFF -DCP_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target cp_decode cp_picture decode_tests win32_floor
ctest --test-dir "$build" -R '^decode_tests$' --output-on-failure --timeout 900
