#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix, made first if need be (headless: its
# windows need no X display); the exit code is the program's. The cross build's
# CMAKE_CROSSCOMPILING_EMULATOR, so ctest runs the test programs through it.
#   tools/windows/wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
shift
"$here/wine-prefix.sh" "$prefix" headless
. "$here/wine-env.sh"
cp_wine_env "$prefix"
exec wine "$@"
