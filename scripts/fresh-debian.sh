#!/usr/bin/env bash
# The README's commands on a bare Debian 12, as a new player's machine has it: a minimal root
# (mmdebstrap --variant=apt, with git and tmux), this checkout's last commit cloned into it, and
# there, in a mount namespace of its own:
#   scripts/fresh-debian.sh play   scripts/play.sh in tmux, until the game shows its credits;
#                                  then a second start, which must go straight to the game
#   scripts/fresh-debian.sh test   scripts/test.sh
# Needs root (mmdebstrap, mount, chroot). The root is made from this machine's apt sources and
# settings, so its apt reaches the mirrors as this machine's does, and it trusts this machine's
# certificate authorities. It is kept as a tarball in /var/cache/turfdash (FRESH_DEBIAN_CACHE)
# and made afresh only when missing; each run unpacks its own copy, removed afterwards unless
# FRESH_DEBIAN_KEEP=1. Uncommitted changes are not cloned: commit first. CMAKE_BUILD_PARALLEL_LEVEL
# is passed on, to share a busy machine.
set -euo pipefail
# Read whole before it runs, so that editing the script meanwhile cannot change a run.
{
mode=${1:-}
case $mode in
  play | test) ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
checkout=$PWD
if [[ $(id -u) -ne 0 ]]; then
  echo "fresh-debian.sh: needs root (mmdebstrap, mount and chroot)" >&2
  exit 2
fi
if ! command -v mmdebstrap >/dev/null; then
  echo "Installing mmdebstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 mmdebstrap \
    >/dev/null
fi

# This machine's apt sources and settings, for the root's apt.
sources=()
[[ -s /etc/apt/sources.list ]] && sources+=(/etc/apt/sources.list)
for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [[ -f $file ]] && sources+=("$file")
done
settings=()
for file in /etc/apt/apt.conf.d/*; do
  [[ -f $file ]] && settings+=(--aptopt="$file")
done

# ca-certificates is on any Debian machine that is installed, and holds the authorities trusted.
cache=${FRESH_DEBIAN_CACHE:-/var/cache/turfdash}
tarball=$cache/bookworm-apt-git-tmux.tar
if [[ ! -s $tarball ]]; then
  echo "Making a bare Debian 12 root (kept in $tarball)"
  mkdir -p "$cache"
  # mmdebstrap tells a tarball from a folder by the name's ending.
  rm -f "$cache/making.tar"
  mmdebstrap --quiet --variant=apt --include=git,tmux,ca-certificates "${settings[@]}" \
    bookworm "$cache/making.tar" "${sources[@]}"
  mv "$cache/making.tar" "$tarball"
fi

work=$(mktemp -d /var/tmp/turfdash-fresh-debian.XXXXXX)
root=$work/root
# Ends whatever still runs in the root (by its process id), then removes the root.
finish() {
  local process
  for process in /proc/[0-9]*; do
    [[ $(readlink "$process/root" 2>/dev/null) == "$root" ]] && kill -9 "${process#/proc/}" 2>/dev/null
  done
  if [[ ${FRESH_DEBIAN_KEEP:-} == 1 ]]; then
    echo "The root is kept in $root"
  else
    rm -rf --one-file-system "$work"
  fi
}
trap finish EXIT
mkdir "$root"
tar -C "$root" --numeric-owner -xpf "$tarball"

git clone --quiet "$checkout" "$root/root/turfdash"
echo "Cloned $(git -C "$root/root/turfdash" log -1 --format='%h %s')"
mkdir -p "$root/usr/local/share/ca-certificates"
cp -a /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
# node trusts only its own authorities unless told of the system's.
echo "cafile=/etc/ssl/certs/ca-certificates.crt" >"$root/root/.npmrc"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# Packages installed in the root start no services on this machine (as in any chroot).
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

# What runs in the root.
cat >"$root/root/fresh-run.sh" <<'EOF'
set -euo pipefail
update-ca-certificates >/dev/null 2>&1
cd /root/turfdash
if [[ $1 == test ]]; then
  exec scripts/test.sh
fi

# play: scripts/play.sh in an 80x25 tmux, as a player starts it; the credits are waited for.
screen() { tmux capture-pane -p -t play 2>/dev/null; }
start() {
  rm -f /tmp/play.status
  # The shell around it outlives the game's Ctrl-C, to note how the game ended.
  tmux -f /dev/null new-session -d -s play -x 80 -y 25 \
    "bash -c 'trap true INT; scripts/play.sh; echo \$? >/tmp/play.status; exec sleep 3600'"
}
# Waits up to $1 seconds for the credits; fails if play.sh ends first.
wait_for_credits() {
  local deadline=$((SECONDS + $1))
  until screen | grep -q "ZENTHROP SOFTWARE PRESENTS:"; do
    if [[ -s /tmp/play.status ]] || ((SECONDS > deadline)); then
      echo "FAIL: no credits; the terminal shows:"
      screen | grep -v '^$'
      echo "--- the end of build/play.log ---"
      tail -n 30 build/play.log 2>/dev/null
      return 1
    fi
    sleep 0.05
  done
}
# Ctrl-C leaves the game; what play.sh said before it is left on the terminal.
leave() {
  tmux send-keys -t play C-c
  local deadline=$((SECONDS + 10))
  until [[ -s /tmp/play.status ]]; do
    ((SECONDS < deadline)) || { echo "FAIL: the game did not leave on Ctrl-C"; return 1; }
    sleep 0.1
  done
  [[ $(cat /tmp/play.status) == 130 ]] || { echo "FAIL: play.sh ended with $(cat /tmp/play.status)"; return 1; }
  said=$(screen | grep -v '^$' || true)
  tmux kill-server
}

start
wait_for_credits 1800
leave
echo "--- scripts/play.sh said ---"
echo "$said"
echo "---"
grep -q "^Installing: " <<<"$said" || { echo "FAIL: play.sh did not say what it installs"; exit 1; }
grep -q "^Building TurfDash" <<<"$said" || { echo "FAIL: play.sh did not say that it builds"; exit 1; }
echo "ok: the first start installs, builds and shows the credits"

started=$(date +%s%N)
start
wait_for_credits 60
elapsed=$((($(date +%s%N) - started) / 1000000))
leave
[[ -z $said ]] || { echo "FAIL: with nothing changed, play.sh said: $said"; exit 1; }
echo "ok: the second start goes straight to the credits, in $elapsed ms"
echo "PASS"
EOF

echo "Running scripts/$mode.sh in the bare root"
unshare --mount --propagation private -- bash -c '
  set -e
  root=$1
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs tmpfs "$root/tmp"
  mount -t tmpfs tmpfs "$root/run"
  exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=xterm-256color \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin $3 \
    bash /root/fresh-run.sh "$2"
' bash "$root" "$mode" "${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL}"
exit
}
