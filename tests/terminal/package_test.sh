#!/bin/bash
# Installing the game: `cmake --install` puts the program and its manual page where they belong,
# the manual page reads as one, and the Debian package holds both with every library the program
# needs declared as a dependency, and runs once unpacked.
# Usage: package_test.sh path/to/turfdash [build directory, else the program's directory]
source "$(dirname "$0")/lib.sh" "$1"
BUILD=$(realpath "${2:-$(dirname "$BINARY")}")
SOURCE=$(realpath "$(dirname "$0")/../..")
VERSION=2.02
[[ -f $BUILD/cmake_install.cmake ]] || fail "no build directory at $BUILD"

# The files below `root`, as "type path" lines, directories left out.
files_under() { (cd "$1" && find . -not -type d -printf '%y %P\n' | sort); }

# The manual page renders without warnings, with its name line for whatis and apropos.
check_manual() {
    local page=$1
    cmp -s "$page" "$SOURCE/docs/turfdash.6" || fail "$page is not the game's manual page"
    if ! command -v man >/dev/null; then
        echo "skipped: rendering the manual page (no man)"
        return
    fi
    local text
    text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$WORK/man.err") || fail "man -l failed"
    [[ ! -s $WORK/man.err ]] || fail "man page warnings: $(cat "$WORK/man.err")"
    [[ $(head -1 <<<"$text") =~ ^TURFDASH\(6\)\ +Games\ +TURFDASH\(6\)$ ]] ||
        fail "man page heading: $(head -1 <<<"$text")"
    grep -qx "       turfdash - comic horse-racing management game for one to ten players" <<<"$text" ||
        fail "man page has no NAME line"
    for section in SYNOPSIS DESCRIPTION KEYS FILES "EXIT STATUS"; do
        grep -qx "$section" <<<"$text" || fail "man page has no $section section"
    done
    grep -q "HOOFBEAT.txt" <<<"$text" || fail "man page does not name the record files"
    if command -v lexgrog >/dev/null; then
        lexgrog "$page" | grep -qF '"turfdash - comic horse-racing' || fail "whatis cannot read the NAME line"
    fi
}

# 1. cmake --install into an empty prefix.
cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$WORK/install.log")"
[[ $(files_under "$WORK/prefix") == $'f bin/turfdash\nf share/man/man6/turfdash.6' ]] ||
    fail "installed files: $(files_under "$WORK/prefix")"
[[ -x $WORK/prefix/bin/turfdash ]] || fail "installed program is not executable"
check_manual "$WORK/prefix/share/man/man6/turfdash.6"
echo "ok: cmake --install"

# 2. The Debian package, built apart from the build directory.
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: the Debian package needs $tool"
        exit 77
    fi
done
cpack -G DEB -B "$WORK/package" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$WORK/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$WORK/package/turfdash_${VERSION}_$arch.deb
[[ -f $deb ]] || fail "no $(basename "$deb"): $(ls "$WORK/package")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == turfdash ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$VERSION" ]] || fail "Version: $(field Version)"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ -n $(field Maintainer) ]] || fail "no maintainer"
# A one-line summary, then a longer description.
[[ $(field Description | wc -l) -ge 2 ]] || fail "no long description: $(field Description)"
depends=$(field Depends)
# The package names in Depends, one a line, alternatives included.
depended=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
depends_on() { grep -qxF -- "$1" <<<"$depended"; }
for package in libc6 libstdc++6 libsdl2-2.0-0 libncursesw6 libtinfo6; do
    depends_on "$package" || fail "Depends does not name $package: $depends"
done
# Every dependency is a package of this system at a version that satisfies it.
IFS=, read -ra wanted <<<"$depends"
for dependency in "${wanted[@]}"; do
    [[ $dependency =~ ^\ *([^ ]+)(\ \((..?)\ ([^\)]+)\))?\ *$ ]] || fail "cannot read dependency '$dependency'"
    name=${BASH_REMATCH[1]} relation=${BASH_REMATCH[3]} version=${BASH_REMATCH[4]}
    installed=$(dpkg-query -W -f '${Version}' "$name" 2>/dev/null) || fail "no such package here: $name"
    if [[ -n $relation ]]; then
        case $relation in ">=") op=ge ;; "<=") op=le ;; "=") op=eq ;; ">>") op=gt ;; "<<") op=lt ;; esac
        dpkg --compare-versions "$installed" "$op" "$version" ||
            fail "$name $installed does not satisfy $relation $version"
    fi
done

# What the package holds: the program and the manual page, owned by root, with the usual modes.
listing=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort -k3)
expected=$'-rwxr-xr-x root/root ./usr/bin/turfdash\n-rw-r--r-- root/root ./usr/share/man/man6/turfdash.6'
[[ $listing == "$expected" ]] || fail "package contents: $listing"
dpkg -x "$deb" "$WORK/root" || fail "dpkg -x"
program=$WORK/root/usr/bin/turfdash
LC_ALL=C readelf -S "$program" | grep -qE '\.(symtab|debug_info)' && fail "the packaged program is not stripped"
check_manual "$WORK/root/usr/share/man/man6/turfdash.6"

# Each library the program links, and each it loads itself while it runs, is provided by a
# package it depends on.
# Fails unless the package holding `path`, the file of `library`, is one that Depends names.
provided_by_a_dependency() {
    local library=$1 path=$2 owner
    owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null)
    owner=${owner%%:*}
    [[ -n $owner ]] || fail "no package provides $path"
    depends_on "$owner" || fail "$library comes from $owner, which Depends does not name"
}
machine_of() { LC_ALL=C readelf -h "$1" 2>/dev/null | sed -n 's/^ *Machine: *//p'; }
linked=$(LC_ALL=C readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
while read -r library; do
    path=$(ldd "$program" | awk -v lib="$library" '$1 == lib { print $3 }')
    [[ -n $path && -e $path ]] || fail "$library is not found for the packaged program"
    provided_by_a_dependency "$library" "$path"
done <<<"$linked"
# SDL2 is loaded by name when the game first makes a sound, so that a silent game never maps it
# and the libraries it brings: the program must not link it.
for library in libSDL2-2.0.so.0; do
    grep -q '^libSDL2' <<<"$linked" && fail "the program links SDL2: $(tr '\n' ' ' <<<"$linked")"
    grep -qaF "$library" "$program" || fail "the program does not name $library"
    # The dynamic loader's copy for the program's own machine.
    path=
    while read -r candidate; do
        [[ $(machine_of "$candidate") == "$(machine_of "$program")" ]] && { path=$candidate; break; }
    done < <(ldconfig -p | awk -v lib="$library" '$1 == lib { print $NF }')
    [[ -n $path && -e $path ]] || fail "$library is not found by the dynamic loader"
    provided_by_a_dependency "$library" "$path"
done
echo "ok: Debian package, $(field Installed-Size) kB installed, depends on: $depends"

# The unpacked program plays: its credits appear and Ctrl-C leaves the terminal as it was.
BINARY=$program
start_game
wait_for_text "ZENTHROP SOFTWARE PRESENTS:"
tmux_ send-keys -t game C-c
wait_for_end
[[ $(exit_status) == 130 ]] || fail "exit status $(exit_status)"
[[ ! -s $WORK/stderr ]] || fail "the packaged program wrote to stderr: $(cat "$WORK/stderr")"
check_terminal_restored
echo "PASS"
