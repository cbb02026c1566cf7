#!/usr/bin/env bash
# Builds TurfDash (installing what is missing) and starts it in this terminal. What apt and the
# compiler say is kept in build/play.log; the terminal gets a line for each step. When nothing
# has changed since the last time, the game starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=$PWD/build/play.log
: >"$log"

failed() {
  echo "play.sh: $1 failed; all it said is in $log" >&2
  exit 1
}

scripts/install-deps.sh --log "$log" || failed "installing the packages"

# Set up once; later builds set themselves up again when a CMake file changes.
if [[ ! -f build/release/build.ninja ]]; then
  echo "Setting up the build..."
  cmake --preset release >>"$log" 2>&1 || failed "setting up the build"
fi

# Builds the game alone (not its tests), showing how far it has gone.
build() {
  local line started=""
  cmake --build --preset release --target turfdash 2>&1 | while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    # "[done/all] what": the first step, [0/n], only looks whether anything changed.
    [[ $line =~ ^\[([0-9]+)/([0-9]+)\] && ${BASH_REMATCH[1]} -gt 0 ]] || continue
    [[ -n $started ]] || { printf 'Building TurfDash...'; started=yes; }
    [[ -t 1 ]] && printf '\rBuilding TurfDash... %3d%%' $((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))
    [[ ${BASH_REMATCH[1]} == "${BASH_REMATCH[2]}" ]] && echo
  done
}
build || { echo; failed "building the game"; }

exec build/release/turfdash
