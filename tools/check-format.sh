#!/usr/bin/env bash
# Checks that every C++ source in the repository follows .clang-format; lists the files that
# do not. Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]} > 0)); then
  printf '%s\n' "${unformatted[@]}" >&2
  echo "${#unformatted[@]} file(s) not formatted as .clang-format says" >&2
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
