#!/usr/bin/env bash
# Finishes the site in SITE: the icons beside the page, the program's first window drawn into
# the page (tools/web/first-window.py), and the service worker's list of the site's files with a
# version made of their contents, so that a new build replaces what a browser keeps and an
# unchanged one keeps it.
#   tools/web/make-site.sh SITE VERSION ICON.png...
set -euo pipefail
site=$1
version=$2
shift 2
for icon in "$@"; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  cp "$icon" "$site/icons/$size.png"
done
/usr/bin/python3 "$(dirname "$0")/first-window.py" "$site"
cd "$site"
files=$(find . -type f ! -name offline.js | sed 's|^\./||' | LC_ALL=C sort)
hash=$(cat $files | sha256sum | cut -c1-16)
list=$(printf '"%s",' ./ $files)
sed -e "s|@CACHE@|captcha-prank-$version-$hash|" -e "s|@FILES@|${list%,}|" offline.js >offline.js.new
mv offline.js.new offline.js
