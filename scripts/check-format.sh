#!/usr/bin/env bash
# Checks that every C++ file and the page's JavaScript are laid out as .clang-format says
# (hand-laid tables are fenced off with "// clang-format off" and "// clang-format on"). Names
# each file and line that would change and exits 1; with --fix, formats them instead.
#   scripts/check-format.sh [--fix] [project directory]
set -euo pipefail
fix=false
if [[ "${1:-}" == "--fix" ]]; then
    fix=true
    shift
fi
root=${1:-$(dirname "$0")/..}
cd "$root"

if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing: install clang-format (scripts/install-deps.sh)" >&2
    exit 77
fi

patterns=('*.cpp' '*.h' '*.js')
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- "${patterns[@]}" | grep -v '/node_modules/' || true)
else
    mapfile -t files < <(find . -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.js' \) \
        -not -path '*/node_modules/*' -not -path './build/*' | sed 's|^\./||' | LC_ALL=C sort)
fi
[[ ${#files[@]} -gt 0 ]] || exit 0

if $fix; then
    clang-format -i "${files[@]}"
else
    clang-format --dry-run -Werror "${files[@]}"
fi
