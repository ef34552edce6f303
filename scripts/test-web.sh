#!/usr/bin/env bash
# test-web.sh: the browser test of KOVRA's web page. Builds the site
# (scripts/web.sh build) and the native program (build-web-native/, or the
# build KOVRA_NATIVE_BUILD names), then
# opens the site from disk in headless Chromium, driven by puppeteer-core,
# and compares it with the native program in tmux. Screenshots go to
# build-web/screenshots/. Installs Chromium, tmux and the npm packages when
# they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

source scripts/ensure-packages.sh
# GoogleTest, MPFR and Python for configuring the native build's tests,
# of which only the platform digest is built.
kovra_ensure_packages chromium tmux cmake ninja-build g++ libgtest-dev libmpfr-dev python3 || exit 1

scripts/web.sh build   # also installs emscripten and runs npm ci for web/

# The native program, and the portable evaluation natively too: a
# difference that only the WebAssembly build shows lies then in its C
# library or compiler, not in the portable arithmetic. The test command's own
# Release and portable builds where it made them already
# (KOVRA_NATIVE_BUILD, KOVRA_PORTABLE_BUILD), else builds of their own here.
native=${KOVRA_NATIVE_BUILD:-build-web-native}
portable=${KOVRA_PORTABLE_BUILD:-build-web-portable}
digest=tests/platform/platform_digest
if [ ! -f "$native/build.ninja" ]; then
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOVRA_BUILD_TESTS=ON \
    -DKOVRA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$native" --target kovra platform_digest
if [ ! -f "$portable/build.ninja" ]; then
  cmake -S . -B "$portable" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOVRA_BUILD_TESTS=ON \
    -DKOVRA_BUILD_BENCH=OFF -DKOVRA_PORTABLE_ARITHMETIC=ON >/dev/null
fi
cmake --build "$portable" --target platform_digest

tests/platform/compare_digests.sh build-web/platform-digest native "$native/$digest" \
  webassembly build-web/cmake/platform_digest.js
tests/platform/compare_digests.sh build-web/platform-digest x87 "$native/$digest" \
  portable "$portable/$digest"

node web/test/browser_test.mjs \
  --site "$root/build-web/site" \
  --kovra "$root/$native/kovra" \
  --transcripts "$root/tests/dialogue/transcripts" \
  --shots "$root/build-web/screenshots"
