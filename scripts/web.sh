#!/usr/bin/env bash
# web.sh [build|serve [PORT]]: KOVRA's web page.
#   build   compiles the program to WebAssembly (Debian's emscripten) and
#           writes the site to build-web/site/, index.html at its root
#   serve   (the default) builds, then serves the site on localhost, each
#           file's precompressed twin (.br, .gz) where the browser takes it
# The site is a plain folder: open build-web/site/index.html from disk, or
# copy the folder to any static web host.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
site=$out/site

source scripts/ensure-packages.sh  # kovra_ensure_packages

npm_dependencies() {  # the pinned packages of web/package-lock.json
  if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

build() {
  kovra_ensure_packages emscripten zopfli cmake ninja-build || exit 1
  command -v npm >/dev/null || kovra_ensure_packages npm || exit 1  # npm comes with some builds of nodejs
  npm_dependencies
  export NODE_PATH=/usr/share/nodejs  # the Debian emscripten's own node modules
  mkdir -p "$out"
  if ! emcmake cmake -S web -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel >"$out/configure.log" 2>&1; then
    cat "$out/configure.log" >&2
    exit 1
  fi
  cmake --build "$out/cmake" -j 6

  rm -rf "$site"
  mkdir -p "$site"
  cp web/page/index.html web/page/style.css web/page/program.js web/page/terminal.js web/page/form.js web/page/chart.js \
    web/page/batch.js web/page/sw.js web/page/manifest.webmanifest web/page/icon.svg "$site/"
  # The glue inside a function of its own, so that the page can hand its
  # source to the batch's worker (a page opened from disk may start a worker
  # only from a text it holds, not from a file).
  { echo 'function kovraGlue() {'; cat "$out/cmake/kovra.js"; echo 'return createKovra;'; echo '}'
    echo 'var createKovra = kovraGlue();'; } >"$site/kovra.js"
  cp "$out/cmake/kovra-dialogue.js" "$site/"
  # Each WebAssembly as gzip in base64 text, inside a script: a page opened
  # from disk fetches no .wasm file, and the site keeps one copy of each.
  # zopfli's gzip is a twentieth smaller than gzip -9's, and every byte of it
  # crosses the link (base64 of gzip does not compress again).
  pack() { zopfli -c --i15 "$1" | base64 -w0; }
  { printf 'self.kovraWasmGz="'; pack "$out/cmake/kovra.wasm"; printf '";\n'; } >"$site/kovra-wasm.js"
  { printf 'self.kovraDialogueWasmGz="'; pack "$out/cmake/kovra-dialogue.wasm"; printf '";\n'; } >"$site/kovra-dialogue-wasm.js"
  # xterm.js as published, without its source-map comment (the map is not shipped).
  sed '/^\/\/# sourceMappingURL=/d' web/node_modules/@xterm/xterm/lib/xterm.js >"$site/xterm.js"
  cp web/node_modules/@xterm/xterm/css/xterm.css "$site/xterm.css"
  # The stylesheet inlined, the version on the scripts' addresses and in the
  # service worker, each file's .gz and .br beside it.
  node web/build/site.mjs "$site" >/dev/null
  echo "site: $site ($(find "$site" -type f ! -name '*.gz' ! -name '*.br' -printf '%s\n' | awk '{ s += $1 } END { print s }') bytes)"
}

serve() {
  local port=${1:-8080}
  build
  echo "KOVRA is served at http://localhost:$port/ (Ctrl-C stops it)"
  exec node web/test/static_server.mjs --site "$site" --port "$port"
}

case "${1:-serve}" in
  build) build ;;
  serve) shift || true; serve "$@" ;;
  *) echo "usage: scripts/web.sh [build | serve [PORT]]" >&2; exit 64 ;;
esac
