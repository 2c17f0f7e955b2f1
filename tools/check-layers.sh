#!/usr/bin/env bash
# Checks the layer rule over the sources, as the target links state it: every project include
# of a file names a header of its own layer or of a layer whose headers reach it through the
# links, never "..", and no layer includes a toolkit's headers (Qt, windows.h) unless that
# toolkit reaches it. Also checks that the README's table of layers says what the links say.
# The build enforces the includes through per-library include roots (cmake/Layers.cmake); this
# check names the offending line.
#   tools/check-layers.sh BUILD_DIR/layers.txt
set -euo pipefail
table=$(realpath "$1")
cd "$(dirname "$0")/.."

failures=0
fail() {
  echo "$1: $2" >&2
  failures=$((failures + 1))
}

# The headers of the toolkits, by the name that the table gives the toolkit.
toolkit_header() {
  case $1 in
    qt) [[ $2 =~ ^Q[A-Za-z]*(/|$) || $2 =~ ^Qt[A-Za-z]+/ ]] ;;
    win32) [[ ${2,,} =~ ^(windows|windowsx|commctrl|commdlg|shellapi|shlobj|ole2|objbase|wingdi|winuser|shellscalingapi|uxtheme|dwmapi)\.h$ ]] ;;
  esac
}

check_file() {
  local file=$1 allowed=$2 toolkits=$3
  local line number include ok prefix toolkit
  while IFS= read -r line; do
    number=${line%%:*}
    line=${line#*:}
    if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      include=${BASH_REMATCH[1]}
      [[ $include == *..* ]] && { fail "$file:$number" "\"$include\" climbs out of its folder"; continue; }
      [[ $include != */* ]] && continue  # a header beside the file
      ok=no
      for prefix in $allowed; do [[ $include == "$prefix/"* && ${include#"$prefix/"} != */* ]] && ok=yes; done
      [[ $ok == yes ]] || fail "$file:$number" "\"$include\" is not a layer that this folder may use"
    elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      include=${BASH_REMATCH[1]}
      for toolkit in qt win32; do
        if toolkit_header $toolkit "$include" && [[ " $toolkits " != *" $toolkit "* ]]; then
          fail "$file:$number" "<$include>: a $toolkit header in a layer that $toolkit does not reach"
        fi
      done
    fi
  done < <(grep -n '#[[:space:]]*include' "$file")
}

declare -A library_of links_of
while IFS='|' read -r target folders direct allowed toolkits; do
  [[ $target == \#* || -z $target ]] && continue
  for folder in $folders; do
    [[ $folder == tests/* || $folder == bench/* ]] && continue  # not a layer: test helpers
    library_of[$folder]=$target
    links_of[$target]=$direct
    for file in "$folder"/*.h "$folder"/*.cpp; do
      [[ -e $file ]] && check_file "$file" "$allowed" "$toolkits"
    done
  done
done <"$table"

# The README's rows: | `folder/` | `library` | what it holds | the layers it links, and more |
while IFS='|' read -r _ folder library _ uses _; do
  folder=$(sed -E 's/[` ]//g; s#/$##' <<<"$folder")
  library=$(tr -d '` ' <<<"$library")
  [[ -n ${library_of[$folder]:-} ]] || continue
  [[ ${library_of[$folder]} == "$library" ]] ||
    fail README.md "$folder/ is ${library_of[$folder]}, not $library"
  said=$(grep -oE 'cp_[a-z0-9_]+' <<<"$uses" | sort | tr '\n' ' ' || true)
  linked=$(tr ' ' '\n' <<<"${links_of[$library]}" | grep . | sort | tr '\n' ' ' || true)
  [[ $said == "$linked" ]] ||
    fail README.md "$folder/ links ${linked:-no layer}; the table says ${said:-none}"
done < <(grep -E '^\| `[a-z0-9_/]+/` \| `' README.md)

# Every layer folder has its row.
for folder in "${!library_of[@]}"; do
  grep -qE "^\| \`$folder/\` \|" README.md || fail README.md "no row for $folder/"
done

if ((failures > 0)); then
  echo "$failures place(s) against the layers" >&2
  exit 1
fi
echo "layers: every include keeps to its layer, and the README's table says what the links say"
