#!/usr/bin/env bash
# Checks what a built pelzuny .deb installs, each part with its own validator: the program in
# /usr/games, the menu entry, the AppStream metainfo, the icons at every size and the manual page.
# Usage: tests/package/check_package.sh pelzuny_<version>_<arch>.deb
set -euo pipefail
deb=$(realpath "$1")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
faults=0
fault() { echo "FAULT: $*"; faults=$((faults + 1)); }

echo "== $(basename "$deb"): $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "   Depends: $(dpkg-deb -f "$deb" Depends)"

program=$tree/usr/games/pelzuny
if [[ -x $program ]] && file -b "$program" | grep -q '^ELF 64-bit LSB pie executable'; then
  echo "program:   /usr/games/pelzuny"
else
  fault "no executable /usr/games/pelzuny"
fi
[[ -e $tree/usr/bin ]] && fault "something in /usr/bin: $(ls "$tree/usr/bin")"

entry=$tree/usr/share/applications/pelzuny.desktop
if desktop-file-validate "$entry"; then
  grep -qx 'Exec=/usr/games/pelzuny' "$entry" || fault "the menu entry does not start /usr/games/pelzuny"
  echo "menu entry: valid, $(grep '^Exec=' "$entry")"
else
  fault "desktop-file-validate: $entry"
fi

metainfo=$(ls "$tree"/usr/share/metainfo/*.metainfo.xml)
if appstreamcli validate --no-net --no-color "$metainfo" >/dev/null; then
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
  [[ -f $tree/usr/share/applications/$launchable ]] || fault "metainfo launches $launchable, not in the package"
  echo "metainfo:  valid, $(basename "$metainfo"), launches $launchable"
else
  appstreamcli validate --no-net --no-color "$metainfo" || true
  fault "appstreamcli validate: $metainfo"
fi

# Each size the project lists (ui/desktop/icon-sizes.txt) in its own folder, a square RGBA PNG
# of that size.
/usr/bin/python3 - "$tree/usr/share/icons/hicolor" "$(dirname "${BASH_SOURCE[0]}")/../../tools" <<'PY' || fault "icons"
import os, sys
from PIL import Image
theme, bad = sys.argv[1], []
sys.path.insert(0, sys.argv[2])
from check_pictures import DESKTOP_ICON_SIZES
for size in DESKTOP_ICON_SIZES:
    path = os.path.join(theme, "%dx%d" % (size, size), "apps", "pelzuny.png")
    try:
        img = Image.open(path)
        img.load()
    except OSError as e:
        bad.append("%d: %s" % (size, e))
        continue
    if img.format != "PNG" or img.size != (size, size) or img.mode != "RGBA":
        bad.append("%d: %s %s %s" % (size, img.format, img.mode, img.size))
print("icons:     " + ("; ".join(bad) if bad else "%s pixels, each its own size"
                        % ", ".join(map(str, DESKTOP_ICON_SIZES))))
sys.exit(1 if bad else 0)
PY

page=$tree/usr/share/man/man6/pelzuny.6.gz
if [[ -f $page ]]; then
  # A UTF-8 locale, as lintian uses: the page quotes the window's Polish captions.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -l "$page" 2>&1 >/dev/null)
  if [[ -n $warnings ]]; then fault "man --warnings: $warnings"; else echo "manual:    pelzuny(6) renders without warnings"; fi
else
  fault "no manual page in section 6"
fi
[[ -f $tree/usr/share/doc/pelzuny/copyright ]] || fault "no copyright file"

if ((faults)); then echo "$faults faults"; exit 1; fi
echo "package contents: all checks passed"
