#!/usr/bin/env bash
# Builds the fuzzers of the record files and of the saved game and gives each a bounded run from
# its seed corpus, for CI.
# Usage: fuzz/run.sh [seconds] [libFuzzer flags...]   (default 30 each; -jobs=N runs N at once).
# Exits non-zero on a crash, hang, leak or failed check.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=30
if [[ $# -gt 0 && $1 != -* ]]; then
  seconds="$1"
  shift
fi

# The fuzzers run in a folder of their own, where the files libFuzzer and a played game leave
# belong. Paths given on the command line are made absolute first, since each fuzzer (and each
# of its jobs) moves into a folder of its own before reading them.
absolute() {
  case "$1" in
    /*) printf '%s' "$1" ;;
    *) printf '%s/%s' "$PWD" "$1" ;;
  esac
}
flags=()
for flag in "$@"; do
  case "$flag" in
    -artifact_prefix=* | -exact_artifact_path=* | -dict=* | -features_dir=*)
      flags+=("${flag%%=*}=$(absolute "${flag#*=}")") ;;
    -*) flags+=("$flag") ;;
    *)
      echo "usage: fuzz/run.sh [seconds] [libFuzzer flags...]" >&2
      exit 2
      ;;
  esac
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target record_files_fuzz saved_game_fuzz

# Every scratch folder of the run (the saved game's fuzzer plays each input in one, and so does
# each job, whose log lies there too) goes under this one, which goes whatever way the run ends.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/turfdash-fuzz-run-XXXXXX")"
fuzzer=""
finish() {
  if [[ -n $fuzzer ]]; then
    kill -TERM -- "-$fuzzer" 2>/dev/null || true
    wait "$fuzzer" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
export TMPDIR="$scratch"
cd "$scratch"
# Each fuzzer in a process group of its own, so that its jobs stop with it.
set -m

# $1: the fuzzer; $2: its seeds in the tree, which are only read (new inputs go to a work corpus).
fuzz() {
  local work="$root/build/fuzz/corpus/$1"
  local artifacts="$root/build/fuzz/artifacts/$1/"
  mkdir -p "$work" "$artifacts"
  "$root/build/fuzz/fuzz/$1" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$artifacts" \
    ${flags[@]+"${flags[@]}"} "$work" "$2" &
  fuzzer=$!
  wait "$fuzzer"
  fuzzer=""
}

fuzz record_files_fuzz "$root/fuzz/corpus"
fuzz saved_game_fuzz "$root/fuzz/saved_game_corpus"
