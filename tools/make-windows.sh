#!/usr/bin/env bash
# Builds the Windows program on Debian with MinGW-w64: installs the Debian packages that are
# missing, builds the static libraries it links (once; tools/windows/build-deps.sh), then
# cross-builds into build/windows.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh tools/windows/debian-packages.txt
tools/windows/deb-src.sh

build=build/windows
start=$(date +%s)
tools/windows/build-deps.sh "$build/deps"
echo "libraries for Windows ready in $(($(date +%s) - start)) s"
