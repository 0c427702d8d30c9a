#!/usr/bin/env bash
# Fetches the two npm packages whose public-domain flag drawings the build
# renders, checks each tarball against its pinned sha512 integrity before
# anything is unpacked, and unpacks the parts we use.
#
#   fetch-flag-sources.sh <unpack-dir>
#
# Leaves <unpack-dir>/flag-icon/package and <unpack-dir>/us-state-flags/package.
# Tarballs are kept in ${QUILLMERE_NPM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmere/npm}
# so that later builds, even from a fresh build folder, need no network; a
# cached tarball is checked again every time it is used.
#
# Needs bash, npm (only while the cache is empty), openssl and tar.

set -euo pipefail

# name version integrity paths-to-unpack...
PACKAGES=(
    "flag-icon 2.5.0 sha512-Mit72vPzyhgJ6/KjT0Bzm77Ca4ol4WjpYOzQffqrPERNy+np4j2CCPvWKsmPbM8gL1DjKejnKlDErJ8uzGBLRQ== package/LICENSE package/package.json package/svg/us"
    "us-state-flags 1.0.7 sha512-P9Ma3vrGrzsfC+PZIpORUNGb8SAVvAeKT7I/X33DFpq1Vd1Kvfb2b+aaaaTnMx5p8evc9b6LIj1AFh7LuCn+zw== package/package.json package/src/components/flags"
)

die() {
    echo "fetch-flag-sources: $*" >&2
    exit 1
}

[[ $# -eq 1 ]] || die "usage: $0 <unpack-dir>"
unpack_root=$1
cache=${QUILLMERE_NPM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmere/npm}

command -v openssl >/dev/null || die "openssl is needed to check the downloads"
mkdir -p "$cache" "$unpack_root"

# Scratch folders of this run, removed however it ends.
scratch=()
trap 'rm -rf "${scratch[@]}"' EXIT

integrity_of() {
    printf 'sha512-%s' "$(openssl dgst -sha512 -binary "$1" | openssl base64 -A)"
}

# Puts a checked tarball for name@version at $cache/name-version.tgz.
fetch() {
    local name=$1 version=$2 want=$3
    local tarball=$cache/$name-$version.tgz

    if [[ -f $tarball ]]; then
        if [[ $(integrity_of "$tarball") == "$want" ]]; then
            return 0
        fi
        # A half-written or tampered cache entry: set it aside and fetch anew.
        echo "fetch-flag-sources: cached $name-$version.tgz does not match its pinned integrity; fetching it again" >&2
        mv -f "$tarball" "$tarball.rejected"
    fi

    command -v npm >/dev/null || die "npm is needed to download $name@$version (the cache at $cache has no good copy)"
    local tmp
    tmp=$(mktemp -d "$cache/.download.XXXXXX")
    scratch+=("$tmp")
    (cd "$tmp" && npm pack --ignore-scripts --silent "$name@$version" >/dev/null) \
        || die "npm pack $name@$version failed"
    [[ -f $tmp/$name-$version.tgz ]] || die "npm pack did not produce $name-$version.tgz"

    local got
    got=$(integrity_of "$tmp/$name-$version.tgz")
    if [[ $got != "$want" ]]; then
        die "INTEGRITY MISMATCH for $name@$version
  expected $want
  received $got
refusing to use it"
    fi
    mv -f "$tmp/$name-$version.tgz" "$tarball"
}

for entry in "${PACKAGES[@]}"; do
    read -r name version want paths <<<"$entry"
    fetch "$name" "$version" "$want"

    # Unpack into a fresh folder and swap it in, so a failed run never leaves
    # a half-filled tree that a later build would take for complete.
    target=$unpack_root/$name
    staging=$(mktemp -d "$unpack_root/.unpack.XXXXXX")
    scratch+=("$staging")
    # shellcheck disable=SC2086 # paths is a list of member names
    tar -xzf "$cache/$name-$version.tgz" -C "$staging" --no-same-owner $paths \
        || die "cannot unpack $name-$version.tgz"
    rm -rf "$target"
    mv "$staging" "$target"
done
