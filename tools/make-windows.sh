#!/usr/bin/env bash
# Builds the Windows program on Debian with MinGW-w64 and tests it under Wine: installs the
# Debian packages that are missing, builds the static libraries that the program links (once;
# tools/windows/build-deps.sh), cross-builds everything into build/windows, runs the tests under
# Wine through ctest (the unit tests on Wine's null display, the end-to-end scenarios on Xvfb),
# and writes build/windows/captcha-prank-VERSION-win64.zip: captcha-prank.exe (static, stripped,
# importing Windows' own DLLs only), a short readme and the licence.
#   tools/make-windows.sh [--no-tests]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/windows
jobs=$(($(nproc) < 2 ? $(nproc) : 2))
# The libraries live outside the clone, built once for every clone and build folder.
deps=$(tools/cache-dir.sh deps-windows)
tools/deps/ready.sh windows "$deps"

# Warnings are not errors here: GCC 12 at -O3 reports a false -Wstringop-overflow inside
# std::vector in the tests' picture writers.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
  -DCP_WINDOWS_DEPS="$deps" -DCP_BUILD_PROGRAM=ON -DCP_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build "$build" -j "$jobs"

program=$build/app/windows/captcha-prank.exe
# One file that runs on any Windows: nothing beyond Windows' own libraries.
own_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|ole32|oleaut32|advapi32|msvcrt|ws2_32|shlwapi|uxtheme|msimg32)\.dll$'
x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | while read -r dll; do
  [[ ${dll,,} =~ $own_dlls ]] || { echo "make-windows.sh: $program imports $dll" >&2; exit 1; }
done

if [[ ${1:-} != --no-tests ]]; then
  # The end-to-end export is compared with the Linux program's where ./test has built one.
  linux_program=build/test/app/captcha-prank
  [[ -x $linux_program ]] && export CP_LINUX_PROGRAM=$PWD/$linux_program
  # The layer and format rules are the Linux build's to check.
  ctest --test-dir "$build" --output-on-failure -LE '^rules$'
fi

version=$(sed -n 's/^project(captcha-prank VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
package=$build/package
rm -rf "$package"
mkdir -p "$package"
cp "$program" "$package/captcha-prank.exe"
cp packaging/windows/README.txt "$package/README.txt"
sed 's/$/\r/' LICENSE >"$package/LICENSE.txt"
zip=captcha-prank-$version-win64.zip
rm -f "$build/$zip"
(cd "$package" && cmake -E tar cf "../$zip" --format=zip captcha-prank.exe README.txt LICENSE.txt)
echo "$build/$zip: $(stat -c %s "$build/$zip") bytes (captcha-prank.exe $(stat -c %s "$program") bytes)"
