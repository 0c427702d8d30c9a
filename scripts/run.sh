#!/usr/bin/env bash
# Builds Quillmere with its data and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMERE_BUILD_TESTS=OFF
cmake --build build/release
exec build/release/bin/quillmere
