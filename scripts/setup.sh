#!/usr/bin/env bash
# Installs what building, running and testing Quillmere needs on Debian 12.
# Packages already present are left alone, so a machine that has them all
# needs no network here.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev
    fonts-liberation fonts-dejavu-core
    openssl ca-certificates
    xvfb xauth openbox x11-utils xdotool
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$package")
    fi
done

# The flag drawings come from the npm registry; any npm will do, Debian's or
# one that came with Node.js from elsewhere.
if ! command -v npm >/dev/null 2>&1; then
    missing+=(nodejs npm)
fi

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then
        echo "Run as root (or install these packages): ${missing[*]}" >&2
        exit 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
