#!/usr/bin/env bash
# Builds KOVRA (Release) and starts it on this terminal. Installs, when run
# as root, only what building needs: cmake, ninja-build and g++.
#
# Only the program writes on standard output; the build's progress goes to
# standard error, so that `printf ... | scripts/run.sh` gives the dialogue
# alone. The build folder is build/, or KOVRA_RUN_BUILD_DIR when set.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KOVRA_RUN_BUILD_DIR:-build}
source scripts/ensure-packages.sh >&2
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target kovra >&2
exec "$build/kovra"
