#!/usr/bin/env bash
# bench-web.sh: the web page's budget figures. Builds the site, then prints
# the size of the site folder (and of each file, as it is and precompressed),
# the time from opening the page from disk in headless Chromium to the
# dialogue's first prompt, the time of a batch of 100,000 pasted lines in the
# page, Lighthouse's mobile scores and the first prompt and first result over
# a link throttled to 1.6 Mbit/s and 150 ms (served by web/test/static_server.mjs),
# and a batch of BIG_LINES (ten million by default; BIG_LINES=0 skips it)
# lines from a file with the page's peak memory and its downloads compared
# with the native command (it needs some 15 GB of free disk for the outputs).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/web.sh build >/dev/null
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q 'install ok installed'; then
  [ "$(id -u)" = 0 ] || { echo "bench-web.sh: chromium is missing (run as root to install it)" >&2; exit 1; }
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi

site=$root/build-web/site
total=$(find "$site" -type f ! -name '*.gz' ! -name '*.br' -printf '%s\n' | awk '{ s += $1 } END { print s }')
echo "site folder: $total bytes ($(awk -v b="$total" 'BEGIN { printf "%.1f", b / 1048576 * 100 }')% of 1 MiB)"
find "$site" -type f ! -name '*.gz' ! -name '*.br' -printf '%f %s\n' | sort | while read -r name size; do
  printf '  %-22s %8s bytes, gzip %7s, brotli %7s\n' "$name" "$size" "$(stat -c%s "$site/$name.gz")" "$(stat -c%s "$site/$name.br")"
done
node web/test/first_prompt_bench.mjs --site "$site" --runs "${RUNS:-15}"
node web/test/batch_bench.mjs --site "$site" --runs "${BATCH_RUNS:-5}"
node web/test/slow_link_bench.mjs --site "$site" --runs "${SLOW_RUNS:-5}" --lighthouse-runs "${LIGHTHOUSE_RUNS:-3}"
if [ "${BIG_LINES:-10000000}" != 0 ]; then
  cmake -S . -B build-web-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOVRA_BUILD_TESTS=ON -DKOVRA_BUILD_BENCH=OFF >/dev/null
  cmake --build build-web-native --target kovra >/dev/null
  for form in ${BIG_FORMS:-convert}; do
    node web/test/batch_memory_bench.mjs --site "$site" --kovra build-web-native/kovra --lines "${BIG_LINES:-10000000}" --form "$form"
  done
fi
