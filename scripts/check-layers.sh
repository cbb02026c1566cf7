#!/usr/bin/env bash
# Checks that every file under src/ includes only its own layer or lower ones, each named in
# quotes from src/ (no angle brackets, no "../"), and that only tests include the test helpers
# of tests/. Prints each offending include as file:line and exits 1.
#   scripts/check-layers.sh [project directory]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

# Bottom to top; the two front ends, the terminal and the browser, sit side by side on top of
# everything, and neither includes the other.
layers="console game race meetings disk records season terminal web"

awk -v layers="$layers" '
BEGIN {
    n = split(layers, names, " ")
    for (i = 1; i <= n; i++) rank[names[i]] = i
    rank["web"] = rank["terminal"]
}
FNR == 1 {
    split(FILENAME, part, "/")
    if (part[2] in rank && part[3] != "") {
        own = part[2]; own_rank = rank[own]
    } else {
        printf "%s: not in a layer (the layers are: %s)\n", FILENAME, layers
        bad = 1; nextfile
    }
    is_test = FILENAME ~ /_(test|fuzz)\.cpp$/
}
/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
    line = $0
    sub(/^[^<"]*[<"]/, "", line)
    quoted = $0 ~ /include[ \t]*"/
    sub(/[>"].*$/, "", line)
    target = line
    if (target ~ /(^|\/)\.\.\//) {
        printf "%s:%d: includes \"%s\" by a relative path; name it from src/\n", FILENAME, FNR, target
        bad = 1; next
    }
    split(target, piece, "/")
    if (!quoted && piece[1] in rank && piece[2] != "") {
        printf "%s:%d: includes <%s> in angle brackets; the game'"'"'s own headers are included in quotes\n", FILENAME, FNR, target
        bad = 1; next
    }
    if (target !~ /\// && is_file("tests/" target)) {
        if (!is_test) {
            printf "%s:%d: includes the test helper \"%s\"; only tests may\n", FILENAME, FNR, target
            bad = 1
        }
        next
    }
    if (!quoted) next
    if (piece[1] in rank && rank[piece[1]] > own_rank) {
        printf "%s:%d: includes \"%s\", from the layer %s above its own (%s)\n", FILENAME, FNR, target, piece[1], own
        bad = 1
    } else if (piece[1] in rank && rank[piece[1]] == own_rank && piece[1] != own) {
        printf "%s:%d: includes \"%s\", from the other front end (%s)\n", FILENAME, FNR, target, piece[1]
        bad = 1
    }
}
function is_file(path,    found, dummy) {
    found = (getline dummy < path) >= 0
    close(path)
    return found
}
END { exit bad }
' $(find src -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort)
