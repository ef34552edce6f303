#!/usr/bin/env bash
# test-web.sh: the browser test of KOVRA's web page. Builds the site
# (scripts/web.sh build) and the native program (build-web-native/), then
# opens the site from disk in headless Chromium, driven by puppeteer-core,
# and compares it with the native program in tmux. Screenshots go to
# build-web/screenshots/. Installs Chromium, tmux and the npm packages when
# they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

source scripts/ensure-packages.sh
kovra_ensure_packages chromium tmux cmake ninja-build g++ || exit 1

scripts/web.sh build   # also installs emscripten and runs npm ci for web/

cmake -S . -B build-web-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOVRA_BUILD_TESTS=OFF \
  -DKOVRA_BUILD_BENCH=OFF >/dev/null
cmake --build build-web-native --target kovra

node web/test/browser_test.mjs \
  --site "$root/build-web/site" \
  --kovra "$root/build-web-native/kovra" \
  --transcripts "$root/tests/dialogue/transcripts" \
  --shots "$root/build-web/screenshots"
