#!/usr/bin/env bash
# The default render of the Windows program under Wine against the Linux program's, with
# hyperfine: medians of RUNS runs each (15 unless given). The Wine server stays up between the
# runs, as a Windows session does, so its start is not counted.
#   tools/windows/time-render.sh WINDOWS_BUILD LINUX_BUILD [RUNS]
#     (build/windows and a Release build of the Linux program)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
windows=$(realpath "$1/app/windows/captcha-prank.exe")
linux=$(realpath "$2/app/captcha-prank")
runs=${3:-15}
prefix=${CP_WINE_PREFIX:-$here/../../build/windows/wine-prefix-render}

"$here/wine-prefix.sh" "$prefix" headless
. "$here/wine-env.sh"
cp_wine_env "$(cd "$prefix" && pwd)"
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wineserver -p
hyperfine -N --warmup 3 --runs "$runs" \
  -n "Windows program under Wine" "wine $windows render -o $work/windows.bmp" \
  -n "Linux program" "$linux render -o $work/linux.bmp"
