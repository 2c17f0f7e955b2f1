#!/usr/bin/env bash
# Writes a Windows icon file that holds the given PNG pictures (square, 256 pixels at most) as
# they are: the icon format takes PNG entries since Windows Vista.
#   tools/windows/make-icon.sh OUT.ico PICTURE.png...
set -euo pipefail
out=$1
shift

# The bytes of a number in little-endian order, as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
# A PNG's width from its header (bytes 16 to 19, big-endian).
png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'; }

count=$#
offset=$((6 + 16 * count))
{
  printf "$(le16 0)$(le16 1)$(le16 "$count")"
  for png in "$@"; do
    size=$(stat -c %s "$png")
    width=$(png_width "$png")
    ((width <= 256)) || { echo "make-icon.sh: $png is wider than 256 pixels" >&2; exit 1; }
    # 256 is written as 0.
    printf "$(printf '\\x%02x\\x%02x\\x00\\x00' $((width & 255)) $((width & 255)))"
    printf "$(le16 1)$(le16 32)$(le32 "$size")$(le32 "$offset")"
    offset=$((offset + size))
  done
  cat "$@"
} >"$out.tmp"
mv "$out.tmp" "$out"
