#!/usr/bin/env bash
# Installs the Debian package into a fresh Debian 12 root the way a user would (apt-get install
# of the .deb, recommended packages left out, so that Depends alone must be enough) and checks
# that the installed program finds every library and plugin, answers --version and renders,
# all without a display, the same bytes as the program of the build tree.
#   install_test.sh DEB BUILT_PROGRAM WORK_DIR VERSION
# Needs root (debootstrap, chroot) and the Debian archive that this machine's apt uses. The
# bare root is kept as a tar file outside the clone between runs and clones (tools/cache-dir.sh);
# delete it to start from scratch.
set -euo pipefail
deb=$1 built=$2 work=$3 version=$4
if [[ $(id -u) -ne 0 ]]; then
  echo "skipped: debootstrap and chroot need root"
  exit 77
fi
[[ -f "$deb" ]] || { echo "FAIL: no package at $deb"; exit 1; }

root="$work/root"
suite=bookworm
started=$SECONDS
step() { printf '[%4ds] %s\n' $((SECONDS - started)) "$*"; }

# Prints the first address from which this machine's apt takes a suite, from one-line lists
# (sources.list, *.list) and deb822 files (*.sources) alike.
host_archive() {
  local want=$1 file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    awk -v want="$want" '$1 == "deb" { sub(/\[[^]]*\][ \t]*/, ""); if ($3 == want) print $2 }' \
      "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    awk -v want="$want" '
      function value() { v = $0; sub(/^[^:]*:[ \t]*/, "", v); return v }
      function flush(   n, i, s, u) {
        if (types ~ /(^|[ \t])deb([ \t]|$)/ && tolower(enabled) != "no") {
          n = split(suites, s, /[ \t]+/)
          split(uris, u, /[ \t]+/)
          for (i = 1; i <= n; i++) if (s[i] == want) print u[1]
        }
        types = uris = suites = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      tolower($1) == "types:" { types = value() }
      tolower($1) == "uris:" { uris = value() }
      tolower($1) == "suites:" { suites = value() }
      tolower($1) == "enabled:" { enabled = value() }
      END { flush() }' "$file"
  done
}

first_archive() { host_archive "$1" | head -n 1; }

# Nothing may stay mounted, and rm must never follow a mount out of the root.
remove_root() {
  if mountpoint -q "$root/proc" 2>/dev/null; then umount "$root/proc" || umount -l "$root/proc"; fi
  rm -rf --one-file-system "$root"
}
trap remove_root EXIT
trap 'exit 1' INT TERM

in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

mirror=$(first_archive "$suite")
[[ -n "$mirror" ]] || { echo "FAIL: this machine's apt has no archive for $suite"; exit 1; }
eval "$(apt-config shell apt_proxy Acquire::http::Proxy)"
[[ -z "${apt_proxy:-}" ]] || export http_proxy=$apt_proxy

# The bare root depends only on the archive it came from.
roots=$(bash "$(dirname "$0")/../../tools/cache-dir.sh" roots)
cache="$roots/$suite-minbase-$(printf '%s' "$mirror" | md5sum | cut -c1-12).tar"
mkdir -p "$work"
remove_root
mkdir -p "$root"
if [[ -f "$cache" ]]; then
  step "unpacking the cached $suite root"
  tar -C "$root" --numeric-owner -xpf "$cache"
else
  step "debootstrap --variant=minbase $suite from $mirror"
  debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 30 "$work/debootstrap.log"; echo "FAIL: debootstrap"; exit 1; }
  tar -C "$root" --numeric-owner -cpf "$cache.part" . && mv "$cache.part" "$cache"
fi

# The suite's updates and security fixes, as on this machine, and its way to the archive.
{
  echo "deb $mirror $suite main"
  updates=$(first_archive "$suite-updates")
  [[ -z "$updates" ]] || echo "deb $updates $suite-updates main"
  security=$(first_archive "$suite-security")
  [[ -z "$security" ]] || echo "deb $security $suite-security main"
} >"$root/etc/apt/sources.list"
[[ -z "${apt_proxy:-}" ]] ||
  echo "Acquire::http::Proxy \"$apt_proxy\";" >"$root/etc/apt/apt.conf.d/01proxy"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"

step "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -q >"$work/apt.log" 2>&1 &&
  in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$(basename "$deb")" \
    >>"$work/apt.log" 2>&1 ||
  { tail -n 30 "$work/apt.log"; echo "FAIL: apt-get install"; exit 1; }

step "libraries and platform plugins resolve"
plugins=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins/platforms
for object in /usr/bin/captcha-prank "$plugins/libqoffscreen.so" "$plugins/libqxcb.so"; do
  linked=$(in_root ldd "$object") || { echo "FAIL: ldd $object"; exit 1; }
  if grep -q 'not found' <<<"$linked"; then
    echo "FAIL: $object lacks libraries:"
    grep 'not found' <<<"$linked"
    exit 1
  fi
done

# A program that opened its windows instead would never end: every run has a time limit.
step "captcha-prank --version"
shown=$(in_root timeout 60 captcha-prank --version) ||
  { echo "FAIL: --version"; exit 1; }
echo "$shown"
[[ "$shown" == *"$version"* ]] || { echo "FAIL: --version does not say $version"; exit 1; }

step "captcha-prank render, installed and built"
in_root timeout 120 captcha-prank render -o /tmp/installed.bmp ||
  { echo "FAIL: installed render"; exit 1; }
timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$built" render -o "$work/built.bmp" ||
  { echo "FAIL: the build tree's render"; exit 1; }
cmp "$root/tmp/installed.bmp" "$work/built.bmp" ||
  { echo "FAIL: the installed program renders other bytes than the build tree's"; exit 1; }
step "the installed program renders the same $(stat -c %s "$work/built.bmp") bytes"
