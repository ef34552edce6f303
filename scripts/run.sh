#!/usr/bin/env bash
# Builds KOVRA (Release) and starts it on this terminal. Installs, when run
# as root, only what building needs: cmake, ninja-build and g++.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target kovra
exec ./build/kovra
