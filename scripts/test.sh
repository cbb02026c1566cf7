#!/usr/bin/env bash
# Builds TurfDash with the address and undefined-behaviour sanitizers and runs every test:
# unit and whole-game tests, the terminal tests in tmux, the game built for the browser and
# played in headless chromium, and a bounded fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
# The browser tests' puppeteer-core, exactly as the lockfile has it.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
if [[ -x fuzz/run.sh ]]; then fuzz/run.sh; fi
echo "All tests passed."
