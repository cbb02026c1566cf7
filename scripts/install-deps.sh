#!/usr/bin/env bash
# Installs the Debian packages TurfDash needs, only those that are missing.
#   scripts/install-deps.sh          what building and playing need
#   scripts/install-deps.sh --package  that, and what building the Debian package needs
#   scripts/install-deps.sh --web    what building and serving the game for the browser needs
#   scripts/install-deps.sh --test   both, and what the tests, benchmarks and fuzzing need
#                                    (the browser tests drive Debian's chromium)
# With --log FILE (after the set, if any) apt's own output goes to FILE, not to the terminal.
# When another package manager holds apt's locks (unattended upgrades do on a fresh machine),
# the install says so and waits for it, for ten minutes at most.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libncurses-dev libsdl2-dev)
# librsvg2-bin draws the package's 48x48 icon from the scalable one; dpkg-dev gives the flags it
# is hardened with and finds the libraries it depends on.
package_packages=(librsvg2-bin dpkg-dev)
# brotli and gzip compress the site's files as it is built; librsvg2-bin draws its icons.
web_packages=(emscripten fonts-unifont fonttools python3-brotli python3 brotli gzip librsvg2-bin)
# Playing needs only what the packages depend on; the test set takes what Debian recommends with
# them too, as the developers' machines have it.
recommends=(--no-install-recommends)
case "${1:-}" in
  --package)
    shift
    packages+=("${package_packages[@]}") ;;
  --web)
    shift
    packages=(cmake ninja-build "${web_packages[@]}") ;;
  --test)
    shift
    recommends=()
    # clang-format checks the layout; lintian, desktop-file-utils and appstream check the package,
    # its menu entry and metadata; dpkg-dev gives the hardening flags the package is built with;
    # ncurses-term describes the direct-colour terminals; the browser tests drive chromium; git
    # and mmdebstrap make the bare Debian root the first-run check plays in; the paste test
    # times with bc, and the save test watches the game with strace; the menu entry is played in
    # xterm on a virtual X display.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev tmux faketime clang clang-format
               libclang-rt-14-dev file dpkg-dev lintian desktop-file-utils appstream ncurses-term
               binutils git mmdebstrap strace bc xterm xvfb
               "${web_packages[@]}" chromium)
    # The browser tests' node packages come through npm, with whichever node is here.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm) ;;
esac
log=""
if [[ ${1:-} == --log ]]; then
  log=$2
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
[[ $(id -u) -ne 0 ]] && as_root=(sudo)
lock_wait=600

notes=$(mktemp -d)
trap 'rm -rf "$notes"' EXIT

# Copies apt's output to the log, and says once that apt waits when another package manager
# holds a lock.
tell_waits() {
  local line
  while IFS= read -r line; do
    # Reopening standard output instead would write over what follows it in a file.
    if [[ -n $log ]]; then printf '%s\n' "$line" >>"$log"; else printf '%s\n' "$line"; fi
    if [[ $line == *"Could not get lock"* ]]; then
      touch "$notes/locked"
      [[ -e $notes/told ]] && continue
      echo "Another package manager is at work (${line##*held by }); waiting for it to finish..."
      touch "$notes/told"
    fi
  done
}

# apt-get with the locks waited for: installing waits by itself (DPkg::Lock::Timeout), but the
# package lists' lock is not waited for by apt, so the update is tried again until it is free.
apt() {
  local deadline=$((SECONDS + lock_wait))
  for (( ; ; )); do
    rm -f "$notes/locked"
    if "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$lock_wait \
        "$@" 2>&1 | tell_waits; then
      return 0
    fi
    [[ -e $notes/locked ]] && ((SECONDS < deadline)) || return 1
    sleep 5
  done
}

echo "Installing: ${missing[*]}"
[[ -n $log ]] && echo "(apt's output goes to $log)"
apt update -q
apt install -y -q "${recommends[@]}" "${missing[@]}"
