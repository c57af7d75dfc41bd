#!/usr/bin/env bash
# Installs a built pelzuny .deb into a fresh Debian 12 root with apt, starts the installed program
# under Xvfb there and looks for its window, then removes the package and looks for anything it
# left behind. Prints the figures: package size, installed size, the packages apt pulled in.
# Needs root, debootstrap and a reachable Debian mirror; takes a few minutes, so ./test does not
# run it.
# Usage: tests/package/install_in_fresh_root.sh pelzuny_<version>_amd64.deb [root-folder [mirror]]
#   root-folder: where the fresh root goes (default /tmp/pelzuny-fresh-root; emptied first)
#   mirror: default the first Debian archive (a URI whose path ends in /debian) in this
#           machine's own apt sources; the script stops if there is none and none is given
# The single-quoted ${...} and $(...) below are dpkg-query's fields and the root's own shell's to
# expand; sed indents the lines of a listing.
# shellcheck disable=SC2016,SC2001
set -euo pipefail
deb=$(realpath "$1")
root=${2:-/tmp/pelzuny-fresh-root}

# The first Debian archive in the apt sources apt reads, one-line (.list) or deb822 (.sources)
# style, with or without options in brackets; nothing if there is none.
apt_mirror() {
  grep -hE '^[[:space:]]*(URIs:|deb[[:space:]])' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
      /etc/apt/sources.list.d/*.sources 2>/dev/null \
    | grep -oE 'https?://[^[:space:]]+/debian/?([[:space:]]|$)' | head -n1 | tr -d '[:space:]' || true
}
mirror=${3:-$(apt_mirror)}
if [[ -z $mirror ]]; then
  echo "no Debian archive found in this machine's apt sources (/etc/apt/sources.list and" \
       "/etc/apt/sources.list.d/): give one as the third argument" >&2
  exit 2
fi
name=$(basename "$deb")
echo "== $name: $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
            LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
unmount() { for m in dev/pts dev proc sys; do mountpoint -q "$root/$m" && umount -l "$root/$m"; done; true; }
trap unmount EXIT

# Every file of the root that a package could leave, as "path type size", leaving out what
# apt and dpkg keep about themselves and what is made afresh at run time.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run \
     -o -path ./tmp -o -path ./var/lib/dpkg -o -path ./var/lib/apt -o -path ./var/cache/apt \
     -o -path ./var/cache/debconf -o -path ./var/log -o -path ./root \) -prune -o -printf '%p %y\n' | sort)
}

echo "== debootstrap bookworm (minbase) from $mirror into $root"
unmount
rm -rf "$root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 \
  || { tail -n 20 "$root.debootstrap.log"; exit 1; }
mount --bind /dev "$root/dev"; mount --bind /dev/pts "$root/dev/pts"
mount -t proc proc "$root/proc"; mount -t sysfs sys "$root/sys"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
in_root apt-get update -qq
cp "$deb" "$root/tmp/$name"

# What apt would do in the bare root, as a user's apt install does it (Recommends included).
echo "== apt install ./$name in the bare root would:"
in_root apt-get install --assume-no "/tmp/$name" >"$root/tmp/plan.log" 2>&1 || true
grep -E 'newly installed|^Need to get|^After this operation' "$root/tmp/plan.log" | sed 's/^/  /'

# The program is started under Xvfb and looked for with xwininfo, both installed first, so that
# what the package brings is measured against a root that already has them.
echo "== an X server and a window lister in the root, before the package"
in_root apt-get install -y -qq --no-install-recommends xvfb x11-utils >/dev/null
before_files=$(snapshot)
before_packages=$(in_root dpkg-query -W -f="\${binary:Package}\n" | sort)

echo "== apt install ./$name"
in_root apt-get install -y "/tmp/$name" >"$root/tmp/install.log" 2>&1 \
  || { tail -n 20 "$root/tmp/install.log"; exit 1; }
grep -E '^(Need to get|After this operation)' "$root/tmp/install.log" | sed 's/^/  /'
after_packages=$(in_root dpkg-query -W -f="\${binary:Package}\n" | sort)
pulled=$(comm -13 <(echo "$before_packages") <(echo "$after_packages") | grep -vx pelzuny || true)
echo "  pulled in beside xvfb: $(echo "$pulled" | grep -c . || true) packages:" "${pulled//$'\n'/ }"
owned=$(in_root dpkg -L pelzuny)
echo "package files:"
echo "$owned" | grep -E '^/usr/games/pelzuny$|\.(desktop|png|gz|xml)$' | grep -v /doc/ | sed 's/^/  /'

echo "== the installed program under Xvfb"
in_root sh -c 'Xvfb :57 -screen 0 1024x768x24 -nolisten tcp >/tmp/xvfb.log 2>&1 & echo $! >/tmp/xvfb.pid'
sleep 1
in_root sh -c 'DISPLAY=:57 /usr/games/pelzuny >/tmp/pelzuny.log 2>&1 & echo $! >/tmp/pelzuny.pid'
window=""
for _ in $(seq 1 100); do
  window=$(in_root sh -c 'DISPLAY=:57 xwininfo -root -tree' 2>/dev/null | grep -E '"Pelzuny"' || true)
  [[ -n $window ]] && break
  sleep 0.2
done
in_root sh -c "kill \$(cat /tmp/pelzuny.pid) 2>/dev/null; sleep 0.5; kill \$(cat /tmp/xvfb.pid)" || true
if [[ -z $window ]]; then
  echo "FAULT: no Pelzuny window"; cat "$root/tmp/pelzuny.log"; exit 1
fi
echo "window: $(echo "$window" | head -n1 | sed 's/^ *//')"

echo "== apt remove pelzuny"
in_root apt-get remove -y -qq pelzuny >/dev/null
state=$(in_root dpkg-query -W -f="\${db:Status-Abbrev}" pelzuny 2>/dev/null || true)
echo "dpkg state of pelzuny: ${state:-not installed, nothing kept}"
# Every file the package owned is gone, and no path in the root (but /tmp, where this script
# put the package and the logs) is named after the program.
kept=$(while IFS= read -r path; do
         [[ -f $root$path || -L $root$path ]] && echo "$path"
       done <<<"$owned"
       (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp \) -prune \
          -o -iname '*pelzuny*' -print))
if [[ -n $kept || $state == [ri]* ]]; then
  echo "FAULT: apt remove left behind:"; awk '{print "  " $0}' <<<"$kept"; exit 1
fi
echo "nothing of the package left behind"

# The dependencies it pulled in go too when asked; apt keeps a package that something still
# installed recommends or suggests, so those two rules are turned off here.
echo "== apt autoremove --purge (the dependencies it pulled in)"
in_root apt-get autoremove -y -qq --purge -o APT::AutoRemove::RecommendsImportant=false \
  -o APT::AutoRemove::SuggestsImportant=false >/dev/null
packages_left=$(comm -13 <(echo "$before_packages") <(in_root dpkg-query -W -f="\${binary:Package}\n" | sort))
left=$(comm -13 <(echo "$before_files") <(snapshot))
rm -f "$root/tmp/$name"
if [[ -n $packages_left ]]; then
  echo "FAULT: packages left installed:" "${packages_left//$'\n'/ }"; exit 1
fi
echo "every package it pulled in removed"
[[ -z $left ]] || { echo "files the dependencies' scripts made and left (none is the package's):"; awk '{print "  " $0}' <<<"$left"; }
