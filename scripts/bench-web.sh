#!/usr/bin/env bash
# bench-web.sh: the web page's budget figures. Builds the site, then prints
# the size of the site folder (and of each file) and the time from opening
# the page from disk in headless Chromium to the dialogue's first prompt,
# and the time of a batch of 100,000 pasted lines in the page.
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
total=$(find "$site" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
echo "site folder: $total bytes ($(awk -v b="$total" 'BEGIN { printf "%.1f", b / 1048576 * 100 }')% of 1 MiB)"
find "$site" -type f -printf '  %-16f %8s bytes\n' | sort
node web/test/first_prompt_bench.mjs --site "$site" --runs "${RUNS:-15}"
node web/test/batch_bench.mjs --site "$site" --runs "${BATCH_RUNS:-5}"
