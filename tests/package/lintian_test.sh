#!/usr/bin/env bash
# Runs lintian on the Debian package (failing on errors, showing every tag down to the
# informational ones) and checks that the run-time dependencies that no linker sees are declared
# next to those that dpkg-shlibdeps finds.
#   lintian_test.sh DEB
set -euo pipefail
deb=$1

lintian --fail-on error --display-info "$deb"

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
missing=()
for package in libqt6core6 libqt6gui6 libqt6widgets6 libpng16-16 libjpeg62-turbo \
               fontconfig fonts-arphic-ukai fonts-arphic-uming fonts-wqy-microhei; do
  declared=", $package[ ,]"
  [[ ", $depends," =~ $declared ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] || { echo "FAIL: Depends lacks ${missing[*]}"; exit 1; }
echo "lintian: no error; every dependency declared"
