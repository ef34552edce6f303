// The WebAssembly of KOVRA, packed by the build into kovra-wasm.js as gzip in
// base64 text (a page opened from disk may not fetch a .wasm file), and new
// instances of the program made from it.
'use strict';

(function () {
  let bytesPromise = null;

  function wasmBytes() {
    if (!bytesPromise) {
      const packed = Uint8Array.from(atob(window.kovraWasmGz), (c) => c.charCodeAt(0));
      const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
      bytesPromise = new Response(stream).arrayBuffer().then((buffer) => new Uint8Array(buffer));
    }
    return bytesPromise;
  }

  // A fresh program: its own memory, so each dialogue starts as the program does.
  window.kovraProgram = async function (hooks) {
    const wasmBinary = await wasmBytes();
    return createKovra(Object.assign({ wasmBinary, print: () => {}, printErr: () => {} }, hooks));
  };
})();
