#!/usr/bin/env bash
# Builds the Debian package the way a user would (dpkg-buildpackage -us -uc -b) from a clean copy
# of the source tree, runs lintian on it and checks what it installs.
# Usage: tests/package/build_package.sh [output-folder]   (default: build-deb/ in the tree)
# The package, its .changes and .buildinfo and the build's log end up in the output folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/build-deb}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pelzuny" "$out"

# The files git knows, as they stand in the work tree (uncommitted changes included, files
# ignored by git and build folders left out), as a clean checkout would have them.
(cd "$root" && git ls-files -z --cached --others --exclude-standard \
   | while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done \
   | tar --null -T - -cf -) | tar -xf - -C "$work/pelzuny"

echo "building the package in $work (log: $out/build.log)"
if ! (cd "$work/pelzuny" && DEB_BUILD_OPTIONS="parallel=$(nproc)" \
      dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
  tail -n 60 "$out/build.log"
  echo "package build failed" >&2
  exit 1
fi
grep -E '^(100% tests passed|[0-9]+% tests passed|.*tests failed out of)' "$out/build.log" || true

rm -f "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo
cp "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out/"
changes=$(ls "$out"/pelzuny_*.changes)
deb=$(ls "$out"/pelzuny_*.deb)

# Errors and warnings fail; the warnings we keep are overridden, each with its reason, in
# debian/pelzuny.lintian-overrides.
echo "lintian $(basename "$changes")"
lintian --fail-on error,warning --info "$changes"

"$root/tests/package/check_package.sh" "$deb"
