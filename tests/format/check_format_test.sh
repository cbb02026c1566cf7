#!/usr/bin/env bash
# The format check passes a small tree laid out as .clang-format says, tables fenced off
# included, and refuses one misformatted line, naming its file and line.
set -euo pipefail
project=$(cd "$(dirname "$0")/../.." && pwd)
check="$project/scripts/check-format.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$scratch/src/race" "$scratch/src/web"
cp "$project/.clang-format" "$scratch/"
cat >"$scratch/src/race/race.cpp" <<'CPP'
#include "race/race.h"

namespace turfdash {

// clang-format off
constexpr int STRIDES[] = {
    1,  2,  3,
    10, 20, 30,
};
// clang-format on

int stride(int lane) { return STRIDES[lane % 6]; }

}  // namespace turfdash
CPP
cat >"$scratch/src/web/page.js" <<'JS'
var Page = (() => {
  const keys = { space: ' ', enter: 'Enter' };
  return { keys };
})();
JS

status=0
"$check" "$scratch" >"$scratch/report" 2>&1 || status=$?
[[ $status -eq 77 ]] && exit 77
if [[ $status -ne 0 ]]; then
    echo "the check refused a tree laid out as .clang-format says:" >&2
    cat "$scratch/report" >&2
    exit 1
fi

# One line out of place: an if with its statement on the next line, without braces.
sed -i 's|int stride(int lane) { return STRIDES\[lane % 6\]; }|int stride(int lane) {\n    if (lane < 0)   return 0;\n    return STRIDES[lane % 6];\n}|' \
    "$scratch/src/race/race.cpp"
if "$check" "$scratch" >"$scratch/report" 2>&1; then
    echo "the check passed a misformatted line" >&2
    exit 1
fi
if ! grep -q '^src/race/race.cpp:13:' "$scratch/report"; then
    echo "the report does not name the misformatted line:" >&2
    cat "$scratch/report" >&2
    exit 1
fi
if grep -q 'page.js' "$scratch/report"; then
    echo "the report names a file that is laid out well:" >&2
    cat "$scratch/report" >&2
    exit 1
fi
