#!/usr/bin/env bash
# Checks the layer rule over the sources: every project include of a file names a header of
# its own layer or of a layer below it, never ".." or a layer above, and the plain layers
# include no Qt header. The build enforces the same through per-library include roots
# (cmake/Layers.cmake); this check states the rule in one table and names the offending line.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder | the project paths its files may include | Qt allowed
rules=(
  "preview/decode|preview/decode/|no"
  "preview/picture|preview/picture/ preview/decode/|no"
  "app/model|app/model/ preview/picture/ preview/decode/|no"
  "app/declarations/names|app/declarations/names/ app/model/ preview/picture/ preview/decode/|no"
  "app/lifecycle|app/lifecycle/ app/declarations/names/ app/model/ preview/picture/ preview/decode/|no"
  "panel|panel/ app/declarations/names/ app/model/ preview/picture/ preview/decode/|no"
  "support|support/ app/declarations/names/ app/model/ preview/picture/ preview/decode/|no"
  "app/declarations|app/declarations/ app/lifecycle/ panel/ support/ assets/ app/model/ preview/picture/ preview/decode/|no"
  "app/controls|app/controls/ app/model/text.h|yes"
  "preview|preview/picture_box.h preview/transparent_label.h preview/animation_player.h app/controls/ preview/picture/ preview/decode/|yes"
  "app/runtime|app/runtime/ app/model/ app/controls/ preview/ |yes"
  "app/cli|app/cli/ app/runtime/ app/declarations/ app/model/ preview/picture/ preview/decode/|yes"
  "app|app/|yes"
)

failures=0
fail() {
  echo "$1: $2" >&2
  failures=$((failures + 1))
}

check_file() {
  local file=$1 allowed=$2 qt=$3
  local line number include ok prefix
  while IFS= read -r line; do
    number=${line%%:*}
    line=${line#*:}
    if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      include=${BASH_REMATCH[1]}
      [[ $include == *..* ]] && { fail "$file:$number" "\"$include\" climbs out of its folder"; continue; }
      [[ $include != */* ]] && continue  # a header beside the file
      ok=no
      for prefix in $allowed; do [[ $include == "$prefix"* ]] && ok=yes; done
      [[ $ok == yes ]] || fail "$file:$number" "\"$include\" is not a layer that this folder may use"
    elif [[ $qt == no && $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*[/>]) ]]; then
      fail "$file:$number" "a Qt header in a layer that runs without Qt"
    fi
  done < <(grep -n '#[[:space:]]*include' "$file")
}

for rule in "${rules[@]}"; do
  IFS='|' read -r folder allowed qt <<<"$rule"
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [[ -e $file ]] && check_file "$file" "$allowed" "$qt"
  done
done

if ((failures > 0)); then
  echo "$failures include(s) against the layers" >&2
  exit 1
fi
echo "layers: every include keeps to its layer"
