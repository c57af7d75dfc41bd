#!/usr/bin/env bash
# Builds the Debian package the way the README has a user do it (dpkg-buildpackage -us -uc -b in a
# checkout), in a fresh clone of the tree, runs lintian on it and checks what it installs.
# Usage: tests/package/build_package.sh [output-folder]   (default: build-deb/ in the tree)
# The package, its .changes and .buildinfo and the build's log end up in the output folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/build-deb}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The work tree as it stands (uncommitted changes and new files included, files ignored by git
# left out) becomes a commit of its own, made with a scratch index so that the branch, the index
# and the work tree stay as they were; the clone checks that commit out. The package is built in
# a checkout, as a user builds it, so its own tests see the tree as a user's build does.
snapshot=$(cd "$root" && export GIT_INDEX_FILE="$work/index" \
           && git read-tree HEAD && git add -A && tree=$(git write-tree) \
           && GIT_AUTHOR_NAME=build_package GIT_AUTHOR_EMAIL='' GIT_COMMITTER_NAME=build_package \
              GIT_COMMITTER_EMAIL='' git commit-tree "$tree" -p HEAD -m "The work tree, for the package build")
git clone --quiet --shared --no-checkout "$root" "$work/pelzuny"
git -C "$work/pelzuny" checkout --quiet --detach "$snapshot"

echo "building the package in $work (log: $out/build.log)"
if ! (cd "$work/pelzuny" && DEB_BUILD_OPTIONS="parallel=$(nproc)" \
      dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
  tail -n 60 "$out/build.log"
  echo "package build failed" >&2
  exit 1
fi
grep -E '^(100% tests passed|[0-9]+% tests passed|.*tests failed out of)' "$out/build.log" || true
# What the build leaves in the checkout is ignored by git, as a user's checkout should show it.
left=$(git -C "$work/pelzuny" status --porcelain)
if [[ -n $left ]]; then
  echo "the package build left files git does not ignore in the checkout:"; echo "$left"
  exit 1
fi

rm -f "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo
cp "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out/"
changes=$(ls "$out"/pelzuny_*.changes)
deb=$(ls "$out"/pelzuny_*.deb)

# Errors and warnings fail; the warnings we keep are overridden, each with its reason, in
# debian/pelzuny.lintian-overrides.
echo "lintian $(basename "$changes")"
lintian --fail-on error,warning --info "$changes"

"$root/tests/package/check_package.sh" "$deb"
