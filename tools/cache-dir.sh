#!/usr/bin/env bash
# Prints (and makes) a folder outside the clone for what the build keeps between runs and clones
# alike: the cross builds' libraries, the package test's bare Debian root. CP_CACHE_HOME moves
# them all; deleting the folder starts from scratch.
#   tools/cache-dir.sh NAME
set -euo pipefail
base=${CP_CACHE_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}/captcha-prank}
mkdir -p "$base/$1"
cd "$base/$1" && pwd
