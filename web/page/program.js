// The WebAssembly of KOVRA, packed by the build into kovra-wasm.js as gzip in
// base64 text (a page opened from disk may not fetch a .wasm file), and new
// instances of the program made from it. The page's status line says while
// the program loads, and says so plainly when it cannot start.
'use strict';

(function () {
  let bytesPromise = null;
  const status = document.getElementById('program-status');

  function unpack() {
    if (typeof self.kovraWasmGz !== 'string') throw new Error('the file kovra-wasm.js did not load');
    if (typeof DecompressionStream !== 'function') throw new Error('this browser cannot unpack it (no DecompressionStream)');
    if (typeof WebAssembly !== 'object') throw new Error('this browser has no WebAssembly');
    if (typeof createKovra !== 'function') throw new Error('the file kovra.js did not load');
    const packed = typeof Uint8Array.fromBase64 === 'function' ? Uint8Array.fromBase64(self.kovraWasmGz)
      : Uint8Array.from(atob(self.kovraWasmGz), (c) => c.charCodeAt(0));
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then((buffer) => new Uint8Array(buffer));
  }

  // The program's bytes, unpacked once.
  window.kovraWasmBytes = function () {
    if (!bytesPromise) {
      bytesPromise = new Promise((resolve) => resolve(unpack()));
      bytesPromise.catch((error) => window.kovraCannotStart(error));
    }
    return bytesPromise;
  };

  window.kovraCannotStart = function (error) {
    status.hidden = false;
    status.className = 'program-status failed';
    status.setAttribute('role', 'alert');
    status.textContent = `The program cannot start: ${error && error.message ? error.message : error}. `
      + 'Reload the page, or use a current browser; the command line (kovra convert) gives the same dates.';
    window.kovraStartFailed = true;
  };

  // Called by each part of the page once it has its program; the status line
  // goes when the program runs.
  window.kovraStarted = function () {
    if (!window.kovraStartFailed) status.hidden = true;
  };

  // Served over HTTP, the page keeps itself for use with no network (sw.js);
  // opened from disk it needs no keeping.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => { /* the page works on without it */ });
    });
  }

  // One run of the command line in a program: `args` as `kovra` takes them
  // after its name; answers { status, out, err } as the command wrote them.
  window.kovraCommand = function (kovra, args) {
    const packed = new TextEncoder().encode(args.map((arg) => `${arg}\0`).join(''));
    const place = kovra._malloc(packed.length);
    kovra.HEAPU8.set(packed, place);
    const status = kovra._kovra_run_command(place, args.length);
    kovra._free(place);
    return {
      status,
      out: kovra.ccall('kovra_command_output', 'string', [], []),
      err: kovra.ccall('kovra_command_errors', 'string', [], []),
    };
  };

  // A fresh program: its own memory, so each dialogue starts as the program does.
  window.kovraProgram = async function (hooks) {
    const wasmBinary = await window.kovraWasmBytes();
    try {
      return await createKovra(Object.assign({ wasmBinary, print: () => {}, printErr: () => {} }, hooks));
    } catch (error) {
      window.kovraCannotStart(error);
      throw error;
    }
  };
})();
