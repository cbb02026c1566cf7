#!/usr/bin/env bash
# Installs the Debian packages TurfDash needs, only those that are missing.
#   scripts/install-deps.sh          what building and playing need
#   scripts/install-deps.sh --web    what building and serving the game for the browser needs
#   scripts/install-deps.sh --test   both, and what the tests, benchmarks and fuzzing need
#                                    (the browser tests drive Debian's chromium)
set -euo pipefail

# librsvg2-bin draws the 48x48 icon from the scalable one.
packages=(g++ cmake ninja-build pkg-config libncurses-dev libsdl2-dev librsvg2-bin)
# brotli and gzip compress the site's files as it is built; librsvg2-bin draws its icons.
web_packages=(emscripten fonts-unifont fonttools python3-brotli python3 brotli gzip librsvg2-bin)
case "${1:-}" in
  --web)
    packages=(cmake ninja-build "${web_packages[@]}") ;;
  --test)
    # clang-format checks the layout; lintian, desktop-file-utils and appstream check the package,
    # its menu entry and metadata; ncurses-term describes the direct-colour terminals; the browser
    # tests drive chromium.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev tmux faketime clang clang-format
               libclang-rt-14-dev file dpkg-dev lintian desktop-file-utils appstream ncurses-term
               strace
               "${web_packages[@]}" chromium)
    # The browser tests' node packages come through npm, with whichever node is here.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm) ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -ne 0 ]] && as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
