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

missing=()
for package in chromium tmux cmake ninja-build g++; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" != 0 ]; then
    echo "test-web.sh: missing Debian packages (run as root to install them): ${missing[*]}" >&2
    exit 1
  fi
  echo "installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

scripts/web.sh build   # also installs emscripten and runs npm ci for web/

cmake -S . -B build-web-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOVRA_BUILD_TESTS=OFF \
  -DKOVRA_BUILD_BENCH=OFF >/dev/null
cmake --build build-web-native --target kovra

node web/test/browser_test.mjs \
  --site "$root/build-web/site" \
  --kovra "$root/build-web-native/kovra" \
  --transcripts "$root/tests/dialogue/transcripts" \
  --shots "$root/build-web/screenshots"
