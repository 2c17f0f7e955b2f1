#!/usr/bin/env bash
# Makes Debian's source packages reachable to apt-get source: a deb-src entry for each of the
# machine's own Debian entries (same addresses, suites and components), written to a file of
# ours, and the source indexes of that file alone fetched. Entries for other distributions'
# suites (third-party repositories seldom publish sources) are left out, so that their missing
# source indexes cannot fail the update. Idempotent; needs root (or sudo).
set -euo pipefail

list=/etc/apt/sources.list.d/captcha-prank-deb-src.sources
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

# One deb822 stanza a line of the one-line format: "deb [options] URI SUITE COMPONENT...".
one_line_entries() {
  [[ -r /etc/apt/sources.list ]] || return 0
  sed -e 's/#.*//' /etc/apt/sources.list | awk '
    $1 == "deb" {
      signed = ""
      i = 2
      if ($2 ~ /^\[/) {
        for (; i <= NF; i++) {
          if ($i ~ /^\[?signed-by=/) { signed = $i; sub(/^\[?signed-by=/, "", signed); sub(/\]$/, "", signed) }
          if ($i ~ /\]$/) { i++; break }
        }
      }
      components = ""
      for (c = i + 2; c <= NF; c++) components = components " " $c
      printf "URIs: %s\nSuites: %s\nComponents:%s\nSigned-By: %s\n\n", $i, $(i + 1), components, signed
    }'
}

# The deb822 stanzas whose Types include deb and that are not disabled.
deb822_entries() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -r $file && $file != "$list" ]] || continue
    sed -e '/^[[:space:]]*#/d' "$file" | awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && tolower(enabled) != "no")
          printf "URIs: %s\nSuites: %s\nComponents: %s\nSigned-By: %s\n\n", uris, suites, components, signed
        types = uris = suites = components = signed = enabled = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^[A-Za-z-]+:/ {
        key = tolower($1); value = $0; sub(/^[^:]*:[[:space:]]*/, "", value); sub(/[[:space:]]+$/, "", value)
        if (key == "types:") types = value
        else if (key == "uris:") uris = value
        else if (key == "suites:") suites = value
        else if (key == "components:") components = value
        else if (key == "signed-by:") signed = value
        else if (key == "enabled:") enabled = value
      }
      END { flush() }'
  done
}

# Keeps the suites of this Debian release (bookworm, bookworm-updates, bookworm-security, ...)
# and writes each stanza as a deb-src one.
as_source_entries() {
  awk -v codename="$codename" '
    /^URIs:/ { uris = $0 }
    /^Suites:/ {
      suites = ""
      for (i = 2; i <= NF; i++)
        if ($i == codename || index($i, codename "-") == 1) suites = suites " " $i
    }
    /^Components:/ { components = $0 }
    /^Signed-By:/ { signed = $0 }
    /^$/ {
      if (suites != "") {
        print "Types: deb-src"; print uris; print "Suites:" suites; print components
        if (signed != "Signed-By: ") print signed
        print ""
      }
    }'
}

entries=$({
  echo "# Source packages for the cross builds' libraries (tools/deps/deb-src.sh), derived from"
  echo "# the machine's own Debian entries."
  echo
  { one_line_entries; deb822_entries; } | as_source_entries
})
grep -q '^Types: deb-src' <<<"$entries" || {
  echo "deb-src.sh: no Debian $codename entry in the apt sources to derive a deb-src entry from" >&2
  exit 1
}
if [[ ! -e $list ]] || [[ "$(cat "$list")" != "$entries" ]]; then
  printf '%s\n' "$entries" | "${sudo[@]}" tee "$list" >/dev/null
fi

# The source indexes of our entries only; other lists stay as they are.
stamp=/var/lib/apt/lists/captcha-prank-deb-src.fetched
if [[ ! -e $stamp || $list -nt $stamp ]]; then
  "${sudo[@]}" apt-get update -qq -o Dir::Etc::sourcelist="$list" -o Dir::Etc::sourceparts=- \
    -o APT::Get::List-Cleanup=0
  "${sudo[@]}" touch "$stamp"
fi
