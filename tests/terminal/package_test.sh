#!/bin/bash
# Installing the game: `cmake --install` puts the program, its manual page, its documents, its
# menu entry, icons and metadata where Debian keeps a game's; the Debian package holds the same,
# passes lintian, declares every library the program links and recommends the sound library it
# loads; it installs into a throwaway root, where the program answers --version and --help
# without a terminal, and the menu entry's command plays with its records in the data directory.
# The optimised build's package is hardened, and the same to the byte when built again.
# Usage: package_test.sh path/to/turfdash [build directory, else the program's directory]
source "$(dirname "$0")/lib.sh" "$1"
BUILD=$(realpath "${2:-$(dirname "$BINARY")}")
SOURCE=$(realpath "$(dirname "$0")/../..")
VERSION=2.02
APPSTREAM_ID=example.turfdash.turfdash
[[ -f $BUILD/cmake_install.cmake ]] || fail "no build directory at $BUILD"

# The files below `root`, as "type path" lines, directories left out.
files_under() { (cd "$1" && find . -not -type d -printf '%y %P\n' | LC_ALL=C sort); }

INSTALLED="f games/turfdash
f share/applications/turfdash.desktop
f share/doc/turfdash/changelog.gz
f share/doc/turfdash/copyright
f share/icons/hicolor/48x48/apps/turfdash.png
f share/icons/hicolor/scalable/apps/turfdash.svg
f share/man/man6/turfdash.6.gz
f share/metainfo/$APPSTREAM_ID.metainfo.xml"

# A document gzipped as Debian ships them: at most compression, with no name or time stamp.
check_gzipped() {
    local packed=$1 original=$2
    cmp -s "$packed" <(gzip -9n -c "$original") ||
        fail "$packed is not $(basename "$original") packed with gzip -9n"
}

# The manual page renders without warnings, with its name line for whatis and apropos, and tells
# the options, the record files, the environment and the exit statuses.
check_manual() {
    local page=$1
    check_gzipped "$page" "$SOURCE/docs/turfdash.6"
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
    for section in SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS"; do
        grep -qx "$section" <<<"$text" || fail "man page has no $section section"
    done
    for name in --user-records --theme-colours --help --version HOOFBEAT.txt HOOFBEAT.ROL \
        XDG_DATA_HOME TURFDASH_THEME_COLOURS COLORTERM; do
        grep -qF -- "$name" <<<"$text" || fail "man page does not tell $name"
    done
    if command -v lexgrog >/dev/null; then
        lexgrog "$page" | grep -qF '"turfdash - comic horse-racing' || fail "whatis cannot read the NAME line"
    fi
}

# 1. cmake --install into an empty prefix.
cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$WORK/install.log")"
[[ $(files_under "$WORK/prefix") == "$INSTALLED" ]] || fail "installed files: $(files_under "$WORK/prefix")"
[[ -x $WORK/prefix/games/turfdash ]] || fail "installed program is not executable"
LC_ALL=C readelf -S "$WORK/prefix/games/turfdash" | grep -qF ' .comment ' &&
    fail "the installed program keeps the compilers' .comment section"
check_manual "$WORK/prefix/share/man/man6/turfdash.6.gz"
echo "ok: cmake --install"

# 2. The Debian package, built apart from the build directory.
for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: the Debian package needs $tool (scripts/install-deps.sh --test)"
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
recommends=$(field Recommends)
# The package names in a relation field, one a line, alternatives included.
names_in() { tr ',|' '\n\n' <<<"$1" | sed 's/^ *//; s/[ (].*//'; }
depends_on() { grep -qxF -- "$1" <<<"$(names_in "$depends")"; }
recommends_package() { grep -qxF -- "$1" <<<"$(names_in "$recommends")"; }
for package in libc6 libstdc++6 libncursesw6 libtinfo6; do
    depends_on "$package" || fail "Depends does not name $package: $depends"
done
# The game plays silently without SDL2, so the package installs without a sound stack.
depends_on libsdl2-2.0-0 && fail "Depends names SDL2, which is only recommended: $depends"
recommends_package libsdl2-2.0-0 || fail "Recommends does not name SDL2: $recommends"
# Every relation is to a package of this system at a version that satisfies it.
IFS=, read -ra wanted <<<"$depends,$recommends"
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

# What the package holds: the files cmake installs, below /usr, owned by root, with the usual
# modes.
listing=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | LC_ALL=C sort -k3)
expected=$(sed 's|^f |./usr/|' <<<"$INSTALLED" | while read -r path; do
    mode=-rw-r--r--
    [[ $path == */games/turfdash ]] && mode=-rwxr-xr-x
    echo "$mode root/root $path"
done)
[[ $listing == "$expected" ]] || fail "package contents: $listing"
odd_directories=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root")')
[[ -z $odd_directories ]] || fail "directories not 0755 root: $odd_directories"
dpkg -x "$deb" "$WORK/root" || fail "dpkg -x"
program=$WORK/root/usr/games/turfdash
LC_ALL=C readelf -S "$program" | grep -qE '\.(symtab|debug_info)' && fail "the packaged program is not stripped"
check_manual "$WORK/root/usr/share/man/man6/turfdash.6.gz"
check_gzipped "$WORK/root/usr/share/doc/turfdash/changelog.gz" "$SOURCE/docs/changelog"
cmp -s "$WORK/root/usr/share/doc/turfdash/copyright" "$SOURCE/packaging/copyright" ||
    fail "the copyright file is not the project's"
head -1 "$WORK/root/usr/share/doc/turfdash/copyright" |
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright file is not in the machine-readable format"

# Each library the program links, and each it loads itself while it runs, is provided by a
# package it depends on, or (SDL2, without which it plays silently) recommends.
provided_by() {
    local relation=$1 library=$2 path=$3 owner
    owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null)
    owner=${owner%%:*}
    [[ -n $owner ]] || fail "no package provides $path"
    "$relation" "$owner" || fail "$library comes from $owner, which the package does not name"
}
machine_of() { LC_ALL=C readelf -h "$1" 2>/dev/null | sed -n 's/^ *Machine: *//p'; }
linked=$(LC_ALL=C readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
while read -r library; do
    path=$(ldd "$program" | awk -v lib="$library" '$1 == lib { print $3 }')
    [[ -n $path && -e $path ]] || fail "$library is not found for the packaged program"
    provided_by depends_on "$library" "$path"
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
    provided_by recommends_package "$library" "$path"
done
echo "ok: Debian package, $(field Installed-Size) kB installed, depends on: $depends; recommends: $recommends"

# 3. lintian: no error and no warning. The informational tags allowed, and why:
#  - hardening-no-bindnow, hardening-no-fortify-functions: the sanitizer build that the tests use
#    cannot be fortified and goes without the hardening flags; the optimised build has them all
#    (6. below).
ALLOWED_INFO="hardening-no-bindnow hardening-no-fortify-functions"
lintian --display-info --fail-on error,warning "$deb" >"$WORK/lintian.out" 2>"$WORK/lintian.err"
lintian_status=$?
grep -v "running with root privileges is not recommended" "$WORK/lintian.err" >"$WORK/lintian.problems"
[[ ! -s $WORK/lintian.problems ]] || fail "lintian: $(cat "$WORK/lintian.problems")"
[[ $lintian_status == 0 ]] || fail "lintian found errors or warnings: $(cat "$WORK/lintian.out")"
while read -r kind package tag rest; do
    [[ -z $kind ]] && continue
    [[ $kind == "I:" && " $ALLOWED_INFO " == *" $tag "* ]] ||
        fail "lintian: $kind $package $tag $rest"
done <"$WORK/lintian.out"
echo "ok: lintian$( [[ -s $WORK/lintian.out ]] && echo ", informational: $(awk '{ print $3 }' "$WORK/lintian.out" | sort -u | tr '\n' ' ')")"

# 4. The menu entry and the metadata validate, and agree with the icons and the program.
desktop=$WORK/root/usr/share/applications/turfdash.desktop
desktop-file-validate "$desktop" >"$WORK/desktop.out" 2>&1 || fail "desktop-file-validate: $(cat "$WORK/desktop.out")"
[[ ! -s $WORK/desktop.out ]] || fail "desktop-file-validate: $(cat "$WORK/desktop.out")"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(entry Terminal) == true ]] || fail "the menu entry does not open a terminal"
[[ $(entry Categories) == Game\;* ]] || fail "the menu entry is not in the games menu: $(entry Categories)"
[[ $(entry Icon) == turfdash ]] || fail "the menu entry's icon: $(entry Icon)"
read -ra menu_command <<<"$(entry Exec)"
[[ ${menu_command[0]} == turfdash && " ${menu_command[*]} " == *" --user-records "* ]] ||
    fail "the menu entry does not start the game with its records in the data directory: $(entry Exec)"
[[ $(file -b "$WORK/root/usr/share/icons/hicolor/48x48/apps/turfdash.png") == "PNG image data, 48 x 48,"* ]] ||
    fail "the 48x48 icon: $(file -b "$WORK/root/usr/share/icons/hicolor/48x48/apps/turfdash.png")"
appstreamcli validate --no-net "$WORK/root/usr/share/metainfo/$APPSTREAM_ID.metainfo.xml" \
    >"$WORK/appstream.out" 2>&1 || fail "appstreamcli validate: $(cat "$WORK/appstream.out")"
appstreamcli validate-tree --no-net "$WORK/root" >"$WORK/appstream.out" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$WORK/appstream.out")"
echo "ok: menu entry and AppStream metadata"

# 5. Installed with dpkg into a throwaway root, and removed again without a trace. The root has
# none of the libraries, which the checks above found on this system.
dpkg_root=$WORK/dpkg-root
mkdir -p "$dpkg_root/var/lib/dpkg/info" "$dpkg_root/var/lib/dpkg/updates"
: >"$dpkg_root/var/lib/dpkg/status"
in_root() { PATH="$PATH:/usr/sbin:/sbin" dpkg --root="$dpkg_root" --force-not-root --force-depends "$@"; }
in_root -i "$deb" >"$WORK/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$WORK/dpkg.log")"
[[ $(in_root -s turfdash 2>/dev/null | sed -n 's/^Status: //p') == "install ok installed" ]] ||
    fail "not installed: $(cat "$WORK/dpkg.log")"
[[ $(files_under "$dpkg_root/usr" | sed 's/^f /f usr\//') == "$(sed 's|^f |f usr/|' <<<"$INSTALLED")" ]] ||
    fail "installed in the root: $(files_under "$dpkg_root/usr")"
installed=$dpkg_root/usr/games/turfdash

# Without a terminal: --version and --help answer on standard output with status 0, an unknown
# option is refused on standard error with status 2.
"$installed" --version </dev/null >"$WORK/out" 2>"$WORK/err"
status=$?
[[ $status == 0 && ! -s $WORK/err ]] || fail "--version: status $status, $(cat "$WORK/err")"
[[ $(cat "$WORK/out") == "turfdash $VERSION" ]] || fail "--version says: $(cat "$WORK/out")"
"$installed" --help </dev/null >"$WORK/out" 2>"$WORK/err"
status=$?
[[ $status == 0 && ! -s $WORK/err ]] || fail "--help: status $status, $(cat "$WORK/err")"
[[ $(head -1 "$WORK/out") == "Usage: turfdash "* ]] || fail "--help begins: $(head -1 "$WORK/out")"
for name in --user-records --theme-colours HOOFBEAT.txt "turfdash(6)"; do
    grep -qF -- "$name" "$WORK/out" || fail "--help does not tell $name"
done
"$installed" --racing-tips </dev/null >"$WORK/out" 2>"$WORK/err"
status=$?
[[ $status == 2 && ! -s $WORK/out ]] || fail "an unknown option: status $status, $(cat "$WORK/out")"
[[ $(wc -l <"$WORK/err") == 1 ]] && grep -qF -- "'--racing-tips'" "$WORK/err" && grep -qF -- "--help" "$WORK/err" ||
    fail "an unknown option: $(cat "$WORK/err")"
echo "ok: installed with dpkg; --version, --help and an unknown option without a terminal"

# The menu entry's command plays: its credits appear, its records directory is made in the
# player's home and nothing in the directory it was started from, and Ctrl-C leaves the terminal
# as it was.
BINARY=$installed
GAME_ARGS="${menu_command[*]:1}"
mkdir -p "$WORK/menu-home" "$WORK/started-in"
GAME_DIR=$WORK/started-in
start_game HOME="$WORK/menu-home"
wait_for_text "ZENTHROP SOFTWARE PRESENTS:"
tmux_ send-keys -t game C-c
wait_for_end
[[ $(exit_status) == 130 ]] || fail "exit status $(exit_status)"
[[ ! -s $WORK/stderr ]] || fail "the packaged program wrote to stderr: $(cat "$WORK/stderr")"
check_terminal_restored
[[ -d $WORK/menu-home/.local/share/turfdash ]] || fail "the menu entry's game made no records directory"
[[ -z $(ls -A "$WORK/started-in") ]] || fail "left where the menu started it: $(ls -A "$WORK/started-in")"
echo "ok: the menu entry's command plays"

in_root -r turfdash >"$WORK/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$WORK/dpkg.log")"
[[ -z $(find "$dpkg_root" -not -type d -not -path "$dpkg_root/var/lib/dpkg/*") ]] ||
    fail "left after removal: $(find "$dpkg_root" -not -type d -not -path "$dpkg_root/var/lib/dpkg/*")"
echo "ok: removed without a trace"

# 6. The package as players get it, from an optimised build with the default generator: hardened
# as Debian's own packages are (fortified calls, stack protector, position-independent,
# relocations read-only and bound at start-up), without the compilers' .comment section, with no
# hardening or section tag from lintian even when pedantic; and built again from scratch in
# another folder, the same to the byte.
package_release() {
    local out=$1 release=$2
    rm -rf "$release"
    { cmake -S "$SOURCE" -B "$release" -DTURFDASH_TESTS=OFF -DTURFDASH_BENCHMARKS=OFF &&
        cmake --build "$release" -j 4 &&
        cpack -G DEB -B "$out" --config "$release/CPackConfig.cmake"; } >"$WORK/release.log" 2>&1 ||
        fail "the optimised build's package: $(tail -20 "$WORK/release.log")"
}
package_release "$WORK/release-package" "$WORK/release"
release_deb=$WORK/release-package/turfdash_${VERSION}_$arch.deb
[[ -f $release_deb ]] || fail "no $(basename "$release_deb"): $(ls "$WORK/release-package")"
dpkg -x "$release_deb" "$WORK/release-root" || fail "dpkg -x of the optimised build's package"
hardened=$WORK/release-root/usr/games/turfdash
LC_ALL=C readelf -h "$hardened" | grep -qE '^ *Type: *DYN ' || fail "the program is not position-independent"
dynamic=$(LC_ALL=C readelf -d "$hardened")
grep -qE '\(FLAGS_1\) *Flags:.* PIE' <<<"$dynamic" || fail "the program is not marked PIE: $dynamic"
grep -qE '\(FLAGS\) *BIND_NOW|\(FLAGS_1\) *Flags:.* NOW' <<<"$dynamic" ||
    fail "the program's symbols are not bound at start-up: $dynamic"
LC_ALL=C readelf -l "$hardened" | grep -qw GNU_RELRO || fail "the program has no read-only relocations"
symbols=$(LC_ALL=C readelf --dyn-syms -W "$hardened")
grep -qw __stack_chk_fail <<<"$symbols" || fail "the program has no stack protector"
grep -qE '\b__[a-z]+_chk\b' <<<"$symbols" || fail "the program calls no fortified functions"
LC_ALL=C readelf -S "$hardened" | grep -qF ' .comment ' && fail "the packaged program keeps .comment"
lintian --display-info --pedantic "$release_deb" >"$WORK/lintian.out" 2>/dev/null
grep -E '^[EW]: |hardening-|binary-has-unneeded-section' "$WORK/lintian.out" &&
    fail "lintian on the optimised build's package: $(cat "$WORK/lintian.out")"
package_release "$WORK/release-again" "$WORK/another-release-folder"
cmp "$release_deb" "$WORK/release-again/turfdash_${VERSION}_$arch.deb" ||
    fail "two builds of one source give different packages"
echo "ok: the optimised build's package is hardened, and built again is the same to the byte"
echo "PASS"
