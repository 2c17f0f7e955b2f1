#!/usr/bin/env bash
# Installs the build into a staging folder as a package would (prefix /usr) and checks what
# desktops, software centres and man read there.
#   installed_files_test.sh BUILD_DIR STAGING_DIR VERSION
set -euo pipefail
build=$1 dest=$2 version=$3
name=captcha-prank
share="$dest/usr/share"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$dest"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null

desktop=("$share"/applications/*.desktop)
metainfo=("$share"/metainfo/*.metainfo.xml)
[[ ${#desktop[@]} -eq 1 && -f ${desktop[0]} ]] || fail "not exactly one desktop entry"
[[ ${#metainfo[@]} -eq 1 && -f ${metainfo[0]} ]] || fail "not exactly one AppStream file"

desktop-file-validate "${desktop[0]}" || fail "desktop-file-validate"
appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli validate"
# The tree check also finds the desktop entry and the icon that the AppStream data names.
appstreamcli validate-tree --no-net "$dest" || fail "appstreamcli validate-tree"

program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "${desktop[0]}")
[[ -x "$dest/usr/bin/$program" ]] || fail "the menu entry starts '$program', which is not installed"
icon=$(sed -n 's/^Icon=//p' "${desktop[0]}")
for size in 16 22 24 32 48 64 128 256; do
  png="$share/icons/hicolor/${size}x${size}/apps/$icon.png"
  file -b "$png" | grep -q "^PNG image data, $size x $size," ||
    fail "$png is not a PNG of $size x $size: $(file -b "$png")"
done
[[ -s "$share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "no scalable icon"

# The check lintian makes: man reads the page without a warning.
if man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man1/$name.1.gz" 2>&1 >/dev/null); then
  [[ -z "$man_warnings" ]] || fail "man warns: $man_warnings"
else
  fail "man cannot read the page: $man_warnings"
fi

# Every place that states the version states the project's.
newest_release=$(grep -o -m1 '<release version="[^"]*"' "${metainfo[0]}" | cut -d'"' -f2) || true
[[ "$newest_release" == "$version" ]] ||
  fail "newest AppStream release is $newest_release, the project is $version"
changelog_version=$(zcat "$share/doc/$name/changelog.gz" | sed -n '1s/.*(\(.*\)).*/\1/p') || true
[[ "$changelog_version" == "$version" ]] ||
  fail "newest changelog entry is $changelog_version, the project is $version"
[[ -s "$share/doc/$name/copyright" ]] || fail "no copyright file"

[[ $failures -eq 0 ]] && echo "installed files: all checks passed"
exit $((failures > 0))
