#!/usr/bin/env bash
# The layer check passes on the project's tree and refuses, naming file and line, a small tree
# with an include that points up a layer (in quotes, in angle brackets or by a relative path), one
# of a test helper from the game's own code, and a folder that is no layer.
set -euo pipefail
project=$(cd "$(dirname "$0")/../.." && pwd)
check="$project/scripts/check-layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$check" "$project"

mkdir -p "$scratch"/src/{console,race,meetings,terminal,web,extras} "$scratch"/tests
cat >"$scratch/src/race/race.cpp" <<'CPP'
#include "race/race.h"

#include "console/console.h"
#include "meetings/sketch.h"
CPP
printf '#include "console/screen.h"\n#include "scripted_game.h"\n' >"$scratch/src/console/screen.cpp"
printf '#include "scripted_game.h"\n#include "meetings/sketch.h"\n' >"$scratch/src/race/race_test.cpp"
printf '#include "race/race.h"\n' >"$scratch/src/meetings/sketch.cpp"
printf '#include <string>\n#include <gtest/gtest.h>\n#include <season/season.h>\n' >"$scratch/src/race/entries.cpp"
printf '#include "../season/season.h"\n#include "../race/race.h"\n' >"$scratch/src/meetings/meeting.cpp"
printf '#include <scripted_game.h>\n' >"$scratch/src/race/result.cpp"
printf '#include "console/screen.h"\n' >"$scratch/src/extras/extra.cpp"
printf '#include "season/season.h"\n' >"$scratch/src/terminal/main.cpp"
printf '#include "season/season.h"\n#include "terminal/palette.h"\n' >"$scratch/src/web/page.cpp"
touch "$scratch/tests/scripted_game.h"

if "$check" "$scratch" >"$scratch/report" 2>&1; then
    echo "the check passed a tree with upward includes" >&2
    exit 1
fi
expected=$(cat <<'TXT'
src/console/screen.cpp:2: includes the test helper "scripted_game.h"; only tests may
src/extras/extra.cpp: not in a layer (the layers are: console game race meetings disk records season terminal web)
src/meetings/meeting.cpp:1: includes "../season/season.h" by a relative path; name it from src/
src/meetings/meeting.cpp:2: includes "../race/race.h" by a relative path; name it from src/
src/race/entries.cpp:3: includes <season/season.h> in angle brackets; the game's own headers are included in quotes
src/race/race.cpp:4: includes "meetings/sketch.h", from the layer meetings above its own (race)
src/race/race_test.cpp:2: includes "meetings/sketch.h", from the layer meetings above its own (race)
src/race/result.cpp:1: includes the test helper "scripted_game.h"; only tests may
src/web/page.cpp:2: includes "terminal/palette.h", from the other front end (terminal)
TXT
)
if [[ "$(sort "$scratch/report")" != "$expected" ]]; then
    echo "unexpected report:" >&2
    cat "$scratch/report" >&2
    exit 1
fi
