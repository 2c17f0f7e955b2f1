#!/usr/bin/env bash
# Checks that every C++ source in the repository follows .clang-format; lists the files that
# do not. Fix them with: clang-format -i FILE...
# One clang-format process checks every file: starting one a file took a minute on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
exit_code=0
report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1 >/dev/null) || exit_code=$?
violation='s/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p'
mapfile -t unformatted < <(sed -n "$violation" <<<"$report" | sort -u)
if ((${#unformatted[@]} > 0)); then
  printf '%s\n' "${unformatted[@]}" >&2
  echo "${#unformatted[@]} file(s) not formatted as .clang-format says" >&2
  exit 1
fi
if ((exit_code != 0)); then
  printf '%s\n' "$report" >&2
  echo "clang-format could not check the files (exit code $exit_code)" >&2
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
