#!/usr/bin/env bash
# Fetches and unpacks one Debian source package at a pinned version, through apt with a private
# state: debian-source.sh PACKAGE VERSION DSC_SHA256 STATE_DIR OUT_DIR.
#
# Debian's machines list binary archives only, so the source list is derived from the machine's
# own apt sources (one-line and deb822 files alike): the same entries, typed deb-src, written under
# STATE_DIR together with the index lists and caches, all handed to apt with -o options. The
# system's apt configuration and state are left as they are. apt-get checks the signed index
# (signature checks stay on) and every file's hash against it, dpkg-source checks the files against
# the .dsc and applies Debian's patches, and the .dsc itself must have the pinned SHA-256, so the
# same source is built wherever the archive is mirrored. The package ends up unpacked in
# OUT_DIR/src.
set -euo pipefail
package=$1
version=$2
dsc_sha256=$3
state=$(realpath -m "$4")
out=$(realpath -m "$5")

system_list=""
system_parts=""
eval "$(apt-config shell system_list Dir::Etc::SourceList/f system_parts Dir::Etc::SourceParts/d)"

rm -rf "$state"
mkdir -p "$state/sources.list.d" "$state/lists/partial" "$state/cache/archives/partial"
: >"$state/sources.list"

# One-line entries: "deb [options] uri suite components" becomes the same line with deb-src.
one_line_sources() {
  sed -n -E 's/^[[:space:]]*deb([[:space:]]+)/deb-src\1/p' "$1"
}
# deb822 stanzas: each that lists the deb type is kept with Types: deb-src; comments are dropped
# and every other field (URIs, Suites, Components, Signed-By, Enabled, ...) stays as it is.
deb822_sources() {
  awk '
    function flush() {
      if (keep) printf "%s\n", stanza
      stanza = ""; keep = 0
    }
    /^[[:space:]]*#/ { next }
    /^[[:space:]]*$/ { flush(); next }
    /^Types:/ {
      n = split(substr($0, 7), types, /[[:space:]]+/)
      for (i = 1; i <= n; i++) if (types[i] == "deb") keep = 1
      stanza = stanza "Types: deb-src\n"
      next
    }
    { stanza = stanza $0 "\n" }
    END { flush() }
  ' "$1"
}

if [ -f "$system_list" ]; then
  one_line_sources "$system_list" >>"$state/sources.list"
fi
for file in "$system_parts"*.list; do
  [ -f "$file" ] && one_line_sources "$file" >>"$state/sources.list"
done
for file in "$system_parts"*.sources; do
  [ -f "$file" ] && deb822_sources "$file" >"$state/sources.list.d/$(basename "$file")"
done

apt_options=(
  -o "Dir::Etc::SourceList=$state/sources.list"
  -o "Dir::Etc::SourceParts=$state/sources.list.d"
  -o "Dir::State::Lists=$state/lists"
  -o "Dir::Cache=$state/cache"
  -o "Dir::Cache::pkgcache=$state/cache/pkgcache.bin"
  -o "Dir::Cache::srcpkgcache=$state/cache/srcpkgcache.bin"
)
# Run as root, apt downloads as its own unprivileged user, which cannot write in a build folder.
if [ "$(id -u)" -eq 0 ]; then
  apt_options+=(-o "APT::Sandbox::User=root")
fi

apt-get "${apt_options[@]}" -qq update
rm -rf "$out"
mkdir -p "$out"
(cd "$out" && apt-get "${apt_options[@]}" -qq --download-only source "$package=$version")

dsc="$out/${package}_${version#*:}.dsc"
if ! echo "$dsc_sha256  $dsc" | sha256sum --check --quiet --strict; then
  echo "error: $dsc is not the pinned $package $version" >&2
  exit 1
fi
# Its warning that the .dsc's own signature cannot be checked (Debian's developers' keyring is not
# installed) goes to the log: the hashes above chain the files to the archive's signed index.
dpkg-source --require-strong-checksums -x "$dsc" "$out/src" >"$out/dpkg-source.log" 2>&1 ||
  { cat "$out/dpkg-source.log" >&2; exit 1; }
echo "Unpacked $package $version with Debian's patches in $out/src"
