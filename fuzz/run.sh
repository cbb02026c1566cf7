#!/usr/bin/env bash
# Builds the fuzzers of the record files and of the saved game and gives each a bounded run from
# its seed corpus, for CI.
# Usage: fuzz/run.sh [seconds]   (default 30 each). Exits non-zero on a crash, hang, leak or failed check.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
cd "$root"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target record_files_fuzz saved_game_fuzz

# $1: the fuzzer; $2: its seeds in the tree, which are only read (new inputs go to a work corpus).
fuzz() {
  local work="$root/build/fuzz/corpus/$1"
  local artifacts="$root/build/fuzz/artifacts/$1/"
  mkdir -p "$work" "$artifacts"
  "$root/build/fuzz/fuzz/$1" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$artifacts" \
    "$work" "$2"
}

fuzz record_files_fuzz "$root/fuzz/corpus"
fuzz saved_game_fuzz "$root/fuzz/saved_game_corpus"
