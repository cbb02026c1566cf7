#!/usr/bin/env bash
# Builds the record-file fuzzer and gives it a bounded run from the seed corpus, for CI.
# Usage: fuzz/run.sh [seconds]   (default 30). Exits non-zero on a crash, hang, leak or failed check.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
cd "$root"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target record_files_fuzz

work="$root/build/fuzz/corpus"
artifacts="$root/build/fuzz/artifacts/"
mkdir -p "$work" "$artifacts"

# New inputs go to the work corpus; the seeds in the tree are only read.
"$root/build/fuzz/fuzz/record_files_fuzz" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$artifacts" \
  "$work" "$root/fuzz/corpus"
