#!/usr/bin/env bash
# Builds the Debian package of the program:
#   tools/make-deb.sh
# installs the Debian packages that building needs, makes a Release build in build/package and
# packs its installation (packaging/CMakeLists.txt) with CPack into
# build/package/captcha-prank_<version>_<arch>.deb, whose path it prints last.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh
build=build/package

# Debian's hardening flags, as every package of the archive is built with: stack protector,
# fortified libc functions, read-only relocations bound at start.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
      -DCP_BUILD_TESTS=OFF -DCP_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
# An earlier version's package would otherwise lie beside the new one.
rm -f "$build"/captcha-prank_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$PWD/$build" >/dev/null
ls "$PWD/$build"/captcha-prank_*.deb
