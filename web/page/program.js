// KOVRA's two WebAssembly programs and new instances of them: `kovra` (the
// command line's entry: the form, the chart and the batch) and
// `kovra-dialogue` (the dialogue in the terminal). Each travels inside a
// script (kovra-wasm.js, kovra-dialogue-wasm.js) as gzip in base64 text, so
// that the page works when opened from disk, where a browser fetches no
// .wasm file. Each is unpacked and compiled once; every instance, the
// workers' too, is made from that module. The page's status line says while
// the program loads, and says so plainly when it cannot start.
'use strict';

(function () {
  // The build puts this script inside the page's head, so that the form's
  // program is asked for while the page is still arriving, and writes the
  // site's version beside it, which each file's address carries.
  const own = document.currentScript;
  const version = own && own.dataset.version ? `?v=${own.dataset.version}`
    : (own && own.src ? new URL(own.src).search : '');
  // A page opened at a typed date's address hides the example's answer,
  // which the page holds from its build, until the form answers the address.
  if (new URLSearchParams(location.search).get('form') === 'typed') document.documentElement.dataset.opens = 'typed';
  const modules = {};
  const scripts = {};
  const packedNames = { kovra: 'kovraWasmGz', 'kovra-dialogue': 'kovraDialogueWasmGz' };

  // Loads a script of the site once; resolves when it has run.
  window.kovraScript = function (file) {
    if (!scripts[file]) {
      scripts[file] = new Promise((resolve, reject) => {
        const script = Object.assign(document.createElement('script'), { src: `${file}${version}` });
        script.onload = resolve;
        script.onerror = () => reject(new Error(`the file ${file} did not load`));
        document.head.append(script);
      });
    }
    return scripts[file];
  };

  async function unpack(name) {
    const file = `${name}-wasm.js`;
    await window.kovraScript(file);
    const text = self[packedNames[name]];
    if (typeof text !== 'string') throw new Error(`the file ${file} did not load`);
    if (typeof DecompressionStream !== 'function') throw new Error('this browser cannot unpack it (no DecompressionStream)');
    if (typeof WebAssembly !== 'object') throw new Error('this browser has no WebAssembly');
    const packed = typeof Uint8Array.fromBase64 === 'function' ? Uint8Array.fromBase64(text)
      : Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    delete self[packedNames[name]];  // the text is not needed again
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return WebAssembly.compile(await new Response(stream).arrayBuffer());
  }

  // The compiled program `name`, unpacked and compiled once.
  window.kovraWasmModule = function (name) {
    if (!modules[name]) {
      modules[name] = unpack(name);
      modules[name].catch((error) => window.kovraCannotStart(error));
    }
    return modules[name];
  };

  window.kovraCannotStart = function (error) {
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', () => window.kovraCannotStart(error), { once: true });
      return;
    }
    const status = document.getElementById('program-status');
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
    if (!window.kovraStartFailed) document.getElementById('program-status').hidden = true;
  };

  // Served over HTTP, the page keeps itself for use with no network (sw.js);
  // opened from disk it needs no keeping. Its worker fetches the whole site,
  // so it waits until the page has loaded and its programs run, to leave a
  // slow link to what the page needs first.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    const loaded = new Promise((resolve) => { window.addEventListener('load', resolve, { once: true }); });
    const formReady = new Promise((resolve) => { document.addEventListener('kovra-form-ready', resolve, { once: true }); });
    Promise.all([loaded, formReady]).then(() => window.kovraQuiet()).then(() => {
      navigator.serviceWorker.register('sw.js').catch(() => { /* the page works on without it */ });
    });
  }

  // Resolves once no program or script the page asked for is still coming.
  window.kovraQuiet = async function () {
    for (;;) {
      const pending = [...Object.values(modules), ...Object.values(scripts)];
      await Promise.allSettled(pending);
      if (pending.length === Object.keys(modules).length + Object.keys(scripts).length) return;
    }
  };

  // One run of the command line in a program: `args` as `kovra` takes them
  // after its name; answers { status, out, err } as the command wrote them.
  function runCommand(kovra, args) {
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
  }
  window.kovraCommand = runCommand;

  // A worker's program, made from the page's module.
  function workerProgram(module) {
    return createKovra({
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(module, imports).then((instance) => done(instance, module));
        return {};
      },
      print() {},
      printErr() {},
    });
  }

  // Runs in the side worker: each message a command's arguments, each answer
  // what it wrote.
  function sideWorker() {
    let program = null;
    self.onmessage = async ({ data }) => {
      if (data.module) {
        program = workerProgram(data.module);
        return;
      }
      const kovra = await program;
      postMessage({ id: data.id, ...runCommand(kovra, data.args) });
    };
  }

  // A command whose answer may come later (the chart's table of every year)
  // runs in a worker of its own, so that the page stays free meanwhile; a
  // page opened from disk may start a worker only from a text it holds, so
  // the worker is made from the glue's source (kovraGlue, see kovra.js).
  let side = null;
  let asked = 0;
  const waiting = new Map();
  window.kovraCommandAside = function (args) {
    if (!side) {
      side = window.kovraWasmModule('kovra').then((module) => {
        const source = [`${kovraGlue.toString()}`, 'var createKovra = kovraGlue();', runCommand.toString(),
          workerProgram.toString(), `(${sideWorker.toString()})();`].join('\n');
        const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
        const worker = new Worker(url);
        URL.revokeObjectURL(url);
        worker.onmessage = ({ data }) => {
          waiting.get(data.id)(data);
          waiting.delete(data.id);
        };
        worker.postMessage({ module });
        return worker;
      });
    }
    return side.then((worker) => new Promise((resolve) => {
      asked += 1;
      const id = asked;
      waiting.set(id, resolve);
      worker.postMessage({ id, args });
    }));
  };

  // Emscripten's hook for a program made from a module compiled before.
  window.kovraInstantiate = (module) => (imports, done) => {
    WebAssembly.instantiate(module, imports).then((instance) => done(instance, module), window.kovraCannotStart);
    return {};
  };

  async function instance(factory, name, hooks) {
    const module = await window.kovraWasmModule(name);
    try {
      const create = await factory();
      return await create(Object.assign({ instantiateWasm: window.kovraInstantiate(module), print: () => {}, printErr: () => {} }, hooks));
    } catch (error) {
      window.kovraCannotStart(error);
      throw error;
    }
  }

  // A fresh program of the command line: its own memory.
  window.kovraProgram = (hooks) => instance(() => {
    if (typeof createKovra !== 'function') throw new Error('the file kovra.js did not load');
    return createKovra;
  }, 'kovra', hooks);

  // The chart marks the year of the date last converted; a year converted
  // before the chart's script has come waits for it here.
  window.kovraMarkYear = (nabonassarYear) => { window.kovraYearToMark = nabonassarYear; };

  // The form's program, asked for at once; the scripts of the parts below
  // the form, which need it too, after it, so as not to share a slow link with it.
  window.kovraWasmModule('kovra').then(() => {
    window.kovraScript('chart.js').catch(() => { /* the chart's place keeps its note */ });
    window.kovraScript('batch.js').catch(() => { /* the batch's button stays disabled */ });
  }, () => { /* the status line says why */ });

  // A fresh dialogue, so each starts as the program does. Its glue comes
  // with the terminal, when the terminal is first needed.
  window.kovraDialogue = (hooks) => instance(() => window.kovraScript('kovra-dialogue.js').then(() => createKovraDialogue),
    'kovra-dialogue', hooks);
})();
