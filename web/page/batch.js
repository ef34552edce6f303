// The batch: pasted lines or an opened file, run by the command line's own
// batch (`kovra convert --batch`, `kovra egyptian --julian|--gregorian
// --batch`) in a worker, so that the page stays responsive while a progress
// bar moves. The CSV and JSON downloads are the command's output byte for
// byte; the table shows the first rows of the CSV.
//
// A page opened from disk can start a worker only from a text it holds: the
// worker is made from the glue's source (kovraGlue, see kovra.js) and the
// function below, and gets the program's bytes from the page.
'use strict';

(function () {
  const TABLE_ROWS = 1000;  // rows shown; the downloads hold all

  // Runs in the worker: each message names the command's arguments for each
  // format and holds the input; the answer gives each output with its status.
  function batchWorker() {
    let programPromise = null;
    let share = [0, 1];  // the part of the whole work that the current run is
    const encoder = new TextEncoder();
    self.onmessage = async (event) => {
      const { wasm, runs, input } = event.data;
      if (!programPromise) {
        programPromise = createKovra({
          wasmBinary: wasm,
          print() {},
          printErr() {},
          kovraProgress(done, total) { postMessage({ progress: share[0] + share[1] * (total ? done / total : 1) }); },
        });
      }
      try {
        const kovra = await programPromise;
        const place = kovra._malloc(Math.max(1, input.length));
        kovra.HEAPU8.set(input, place);
        const outputs = [];
        runs.forEach((args, i) => {
          share = [i / runs.length, 1 / runs.length];
          const packed = encoder.encode(args.map((arg) => `${arg}\0`).join(''));
          const argsPlace = kovra._malloc(packed.length);
          kovra.HEAPU8.set(packed, argsPlace);
          const status = kovra._kovra_run_batch(argsPlace, args.length, place, input.length);
          kovra._free(argsPlace);
          const bytes = (at, size) => kovra.HEAPU8.slice(at, at + size);
          outputs.push({
            status,
            out: bytes(kovra._kovra_batch_output(), kovra._kovra_batch_output_size()),
            err: bytes(kovra._kovra_batch_errors(), kovra._kovra_batch_errors_size()),
          });
        });
        kovra._free(place);
        postMessage({ outputs }, outputs.flatMap((o) => [o.out.buffer, o.err.buffer]));
      } catch (error) {
        postMessage({ failed: String(error && error.message ? error.message : error) });
      }
    };
  }

  const form = document.getElementById('batch-form');
  const button = form.querySelector('button[type=submit]');
  const progress = document.getElementById('batch-progress');
  const result = document.getElementById('batch-result');
  // What a screen reader hears of a run: its summary or its error, never the
  // table's rows (up to a thousand of them).
  const status = document.getElementById('batch-status');
  const fileInput = document.getElementById('batch-file');
  const lines = document.getElementById('batch-lines');

  let worker = null;
  let wasm = null;
  let downloads = [];
  // The calendars, from the program's names once the form's program runs.
  let calendars = [];

  function startWorker() {
    const source = `${kovraGlue.toString()}\nvar createKovra = kovraGlue();\n(${batchWorker.toString()})();\n`;
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    worker = new Worker(url);
    URL.revokeObjectURL(url);
  }

  function argumentsOf(kind, calendar, format) {
    const head = kind === 'convert' ? ['convert'] : ['egyptian', `--${kind}`];
    return [...head, '--batch', `--calendar=${calendar}`, `--format=${format}`];
  }

  // RFC 4180 fields: quoted fields may hold commas, quotes (doubled) and line ends.
  function parseCsv(text) {
    const rows = [];
    let row = [];
    let field = '';
    let quoted = false;
    for (let i = 0; i < text.length; i += 1) {
      const c = text[i];
      if (quoted) {
        if (c === '"' && text[i + 1] === '"') { field += '"'; i += 1; } else if (c === '"') quoted = false;
        else field += c;
      } else if (c === '"') quoted = true;
      else if (c === ',') { row.push(field); field = ''; } else if (c === '\n') {
        row.push(field); rows.push(row); row = []; field = '';
        if (rows.length > TABLE_ROWS) break;
      } else if (c !== '\r') field += c;
    }
    if (field || row.length) { row.push(field); rows.push(row); }
    return rows;
  }

  function table(csvText, calendar) {
    const [header, ...records] = parseCsv(csvText);
    const at = (record, name) => record[header.indexOf(name)] || '';
    const date = (record, calendar) => (at(record, `${calendar}Year`)
      ? `${at(record, `${calendar}MonthName`)} ${at(record, `${calendar}Day`)}, ${at(record, `${calendar}Year`)} ${at(record, `${calendar}Era`)}`
      : '');
    const columns = [
      ['Line', (r) => at(r, 'line')],
      [`${calendar.title} date`, (r) => (at(r, `${calendar.name}Year`)
        ? `${at(r, `${calendar.name}MonthName`)}, day ${at(r, `${calendar.name}Day`)}, year ${at(r, `${calendar.name}Year`)}` : '')],
      ['Julian date', (r) => date(r, 'julian')],
      ['Gregorian date', (r) => date(r, 'gregorian')],
      ['ISO', (r) => at(r, 'gregorianIso')],
      ['JDN', (r) => at(r, 'julianDayNumber')],
      ['Weekday', (r) => at(r, 'weekday')],
      ['Reign', (r) => (at(r, 'reignName') ? `${at(r, 'reignName')}, year ${at(r, 'reignYear')}` : '')],
      ['Error', (r) => at(r, 'error')],
    ];
    const element = document.createElement('table');
    const head = element.createTHead().insertRow();
    for (const [name] of columns) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      head.appendChild(th);
    }
    const body = element.createTBody();
    for (const record of records.slice(0, TABLE_ROWS)) {
      const tr = body.insertRow();
      if (at(record, 'error')) tr.className = 'bad';
      for (const [, value] of columns) tr.insertCell().textContent = value(record);
    }
    const wrap = document.createElement('div');
    wrap.className = 'table-wrap';
    wrap.tabIndex = 0;
    wrap.setAttribute('role', 'region');
    wrap.setAttribute('aria-label', 'Results of the lines');
    wrap.appendChild(element);
    return { wrap, count: records.length };
  }

  function downloadLink(bytes, name, type, label) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    downloads.push(url);
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.className = 'download';
    a.textContent = label;
    return a;
  }

  function showOutputs(kind, calendar, [json, csv], seconds) {
    downloads.forEach((url) => URL.revokeObjectURL(url));
    downloads = [];
    const csvText = new TextDecoder().decode(csv.out);
    const lineCount = csvText ? csvText.split('\n').length - 2 : 0;
    const { wrap, count } = table(csvText, calendar);
    const bad = csv.status === 7 ? ' Some lines are bad: each has its message in the Error column.' : '';
    const summary = document.createElement('p');
    summary.className = 'summary';
    summary.textContent = `${lineCount} result${lineCount === 1 ? '' : 's'} in ${seconds.toFixed(2)} s.${bad}`
      + (lineCount > count ? ` The table shows the first ${count}; the downloads hold all.` : '');
    const parts = [summary];
    if (csv.status !== 0 && csv.status !== 7) {
      parts.push(Object.assign(document.createElement('p'), {
        className: 'error', textContent: new TextDecoder().decode(csv.err).split('\n')[0],
      }));
    }
    status.textContent = parts.map((p) => p.textContent).join(' ');
    const base = `${kind === 'convert' ? 'kovra-convert' : `kovra-egyptian-${kind}`}-${calendar.name}`;
    const links = document.createElement('p');
    links.className = 'downloads';
    links.append(downloadLink(csv.out, `${base}.csv`, 'text/csv', 'Download CSV'), ' ',
      downloadLink(json.out, `${base}.json`, 'application/json', 'Download JSON'));
    parts.push(links);
    if (count) parts.push(wrap);
    result.replaceChildren(...parts);
  }

  function showError(text) {
    result.replaceChildren(Object.assign(document.createElement('p'), { className: 'error', textContent: text }));
    status.textContent = text;
  }

  async function inputBytes() {
    const file = fileInput.files && fileInput.files[0];
    if (file) return new Uint8Array(await file.arrayBuffer());
    return new TextEncoder().encode(lines.value);
  }

  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    if (!worker || button.disabled) return;
    const kind = form.kind.value;
    const calendar = calendars.find((c) => c.name === form.calendar.value) || calendars[0];
    const input = await inputBytes();
    if (input.length === 0) {
      showError('Paste some lines, or open a file.');
      return;
    }
    button.disabled = true;
    form.setAttribute('aria-busy', 'true');
    progress.hidden = false;
    progress.value = 0;
    result.replaceChildren();
    status.textContent = '';
    const started = performance.now();
    worker.onmessage = (message) => {
      const data = message.data;
      if (data.progress !== undefined) {
        progress.value = data.progress;
        return;
      }
      button.disabled = false;
      form.removeAttribute('aria-busy');
      progress.hidden = true;
      if (data.failed) {
        showError(`The batch failed: ${data.failed}.`);
        return;
      }
      showOutputs(kind, calendar, data.outputs, (performance.now() - started) / 1000);
      // For the benchmark: from Convert to the table on the page.
      window.kovraBatchSeconds = (performance.now() - started) / 1000;
      window.kovraBatchDone = (window.kovraBatchDone || 0) + 1;
    };
    worker.postMessage({ wasm: wasm.slice(), runs: [argumentsOf(kind, calendar.name, 'json'), argumentsOf(kind, calendar.name, 'csv')], input },
      [input.buffer]);
  });

  // A newly chosen file stands in for the pasted lines, and the other way round.
  fileInput.addEventListener('change', () => { result.replaceChildren(); });
  lines.addEventListener('input', () => {
    result.replaceChildren();
    if (fileInput.value) fileInput.value = '';
  });

  // Ready when the worker can start and the calendars are listed.
  let pieces = 0;
  const onePiece = () => { pieces += 1; if (pieces === 2) button.disabled = false; };
  document.addEventListener('kovra-form-ready', () => {
    calendars = JSON.parse(window.kovraFormProgram.ccall('kovra_page_names', 'string', [], [])).calendars;
    const select = document.getElementById('batch-calendar');
    select.replaceChildren(...calendars.map((c) => Object.assign(document.createElement('option'),
      { value: c.name, textContent: c.title })));
    onePiece();
  }, { once: true });
  window.kovraWasmBytes().then((bytes) => {
    wasm = bytes;
    startWorker();
    onePiece();
  }, () => { /* the status line says why */ });
})();
