#!/usr/bin/env bash
# Checks the layer rule over the sources: every project include of a file names a header of
# its own layer or of a layer below it, never ".." or a layer above, and the plain layers
# include no Qt header. The build enforces the same through per-library include roots
# (cmake/Layers.cmake); this check states the rule in one table and names the offending line.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder | the project paths its files may include | Qt allowed
rules=(
  "core/decode|core/decode/|no"
  "core/picture|core/picture/ core/decode/|no"
  "core/model|core/model/ core/picture/ core/decode/|no"
  "core/export|core/export/ core/decode/|no"
  "program/names|program/names/ core/model/ core/picture/ core/decode/|no"
  "program/shell|program/shell/ program/names/ core/model/ core/picture/ core/decode/|no"
  "program/panel|program/panel/ program/names/ core/model/ core/picture/ core/decode/|no"
  "program/support|program/support/ program/names/ core/model/ core/picture/ core/decode/|no"
  "program/declarations|program/declarations/ program/names/ program/shell/ program/panel/ program/support/ program/assets/ core/model/ core/picture/ core/decode/|no"
  "qt/controls|qt/controls/ core/model/text.h|yes"
  "qt/preview|qt/preview/picture_box.h qt/preview/transparent_label.h qt/preview/animation_player.h qt/controls/ core/picture/ core/decode/|yes"
  "qt/runtime|qt/runtime/ core/model/ qt/controls/ qt/preview/ core/picture/ core/decode/|yes"
  "qt/cli|qt/cli/ qt/runtime/ program/declarations/ program/names/ core/model/ core/picture/ core/decode/|yes"
  "app|app/ qt/ program/ core/|yes"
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
