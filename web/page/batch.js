// The batch: pasted lines or an opened file, run by the command line's own
// batch (`kovra convert --batch`, `kovra egyptian --julian|--gregorian
// --batch`) in a worker, so that the page stays responsive while a progress
// bar and the counts of lines move. The input is read and the output kept in
// pieces, so memory stays flat however long the file. The CSV and JSON
// downloads are the command's output byte for byte, offered only when whole;
// the table shows the first rows of the CSV, or the first bad ones.
//
// A page opened from disk can start a worker only from a text it holds: the
// worker is made from the glue's source (kovraGlue, see kovra.js) and the
// function below, and gets the program the page compiled (a WebAssembly.Module).
'use strict';

(function () {
  const TABLE_ROWS = 1000;  // rows shown; the downloads hold all

  // Runs in the worker. A message names the runs (the command's arguments for
  // each format, CSV first) and holds the input as a Blob, read a slice at a
  // time as the command asks for it (FileReaderSync: a worker may read
  // synchronously). What a run writes is kept as Blob parts, so that neither
  // the input nor the output is ever whole in the page's memory. After each
  // run the worker posts its output, whole, or what failed and where.
  function batchWorker() {
    const PART = 8 << 20;  // output bytes gathered before they become a Blob
    const TABLE_ROWS = 1000;
    let programPromise = null;
    let run = null;  // the run going on: its input, output and counts
    const decoder = new TextDecoder();

    function lineEnds(bytes) {  // LF, CR and CR LF each end a line
      let count = 0;
      let afterCR = run.afterCR;
      for (let i = 0; i < bytes.length; i += 1) {
        const b = bytes[i];
        if (b === 10) { if (!afterCR) count += 1; afterCR = false; } else if (b === 13) { count += 1; afterCR = true; } else afterCR = false;
      }
      run.afterCR = afterCR;
      run.lastByte = bytes.length ? bytes[bytes.length - 1] : run.lastByte;
      return count;
    }

    function tell(force) {
      const now = performance.now();
      if (!force && now - run.told < 100) return;
      run.told = now;
      postMessage({ progress: (run.index + (run.size ? run.offset / run.size : 1)) / run.runs, counts: counts() });
    }
    function counts() {
      const c = run.counting;
      return { read: c.read + (c.partial ? 1 : 0), answered: c.answered, bad: c.bad, lastLine: c.lastLine };
    }

    function readInput(view) {
      if (run.offset >= run.size) {
        if (run.index === 0) run.counting.partial = run.lastByte !== undefined && run.lastByte !== 10 && run.lastByte !== 13;
        return 0;
      }
      let bytes;
      try {
        bytes = new Uint8Array(run.reader.readAsArrayBuffer(run.input.slice(run.offset, run.offset + view.length)));
      } catch (error) {
        run.failure = { reading: true, reason: ['NotReadableError', 'NotFoundError'].includes(error.name)
          ? 'the file could not be read (it was changed or removed after it was chosen)' : String(error.message || error) };
        return -1;
      }
      view.set(bytes);
      run.offset += bytes.length;
      // Lines whole so far in this run (where a failed read stops it), and
      // in the first run the count shown.
      const ends = lineEnds(bytes);
      run.linesRead += ends;
      if (run.index === 0) run.counting.read += ends;
      tell(false);
      return bytes.length;
    }

    // The CSV's records, one a line ended by CR LF (a line of input holds no
    // line end, so neither does its record); a record whose last field, the error, is
    // empty ends in a comma.
    function scanRecords(bytes) {
      const c = run.counting;
      let start = 0;
      for (let end = bytes.indexOf(10); end >= 0; end = bytes.indexOf(10, start)) {
        let record = bytes.subarray(start, end);
        if (run.carry) {
          const joined = new Uint8Array(run.carry.length + record.length);
          joined.set(run.carry);
          joined.set(record, run.carry.length);
          record = joined;
          run.carry = null;
        }
        start = end + 1;
        if (record[record.length - 1] === 13) record = record.subarray(0, record.length - 1);
        if (c.header === null) { c.header = decoder.decode(record); continue; }
        const bad = record[record.length - 1] !== 44;
        let line = 0;
        for (let i = 0; i < record.length && record[i] >= 48 && record[i] <= 57; i += 1) line = line * 10 + record[i] - 48;
        // A line may have two records (a date of two days): it counts once.
        if (line !== c.lastLine) {
          if (bad) c.bad += 1; else c.answered += 1;
        }
        c.lastLine = line;
        if (c.rows.length < TABLE_ROWS) c.rows.push(decoder.decode(record));
        else if (bad && c.badRows.length < TABLE_ROWS) c.badRows.push(decoder.decode(record));
      }
      if (start < bytes.length) {
        const rest = bytes.slice(start);
        if (run.carry) {
          const joined = new Uint8Array(run.carry.length + rest.length);
          joined.set(run.carry);
          joined.set(rest, run.carry.length);
          run.carry = joined;
        } else run.carry = rest;
      }
    }

    function writeOutput(stream, view) {
      try {
        if (stream === 2) {
          run.errors = (run.errors + decoder.decode(view)).slice(-4096);
          return 0;
        }
        if (run.room !== undefined && run.written + view.length > run.room) throw new Error('Out of memory');
        run.written += view.length;
        if (run.format === 'csv') scanRecords(view);
        run.pending.push(view.slice());
        run.pendingSize += view.length;
        if (run.pendingSize >= PART) {
          run.parts.push(new Blob(run.pending));
          run.pending = [];
          run.pendingSize = 0;
        }
        return 0;
      } catch (error) {
        run.failure = { writing: true, reason: `the page has no more room for the output (${error.message || error})` };
        return -1;
      }
    }

    self.onmessage = async (event) => {
      const { wasm, runs, input, room } = event.data;
      if (!programPromise) {
        programPromise = createKovra({
          // The page's compiled program, made into an instance of the worker's own.
          instantiateWasm(imports, done) {
            WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm));
            return {};
          },
          print() {},
          printErr() {},
          kovraReadInput: (view) => readInput(view),
          kovraWriteOutput: (stream, view) => writeOutput(stream, view),
        });
      }
      const encoder = new TextEncoder();
      const counting = { read: 0, partial: false, answered: 0, bad: 0, lastLine: 0, header: null, rows: [], badRows: [] };
      try {
        const kovra = await programPromise;
        for (let index = 0; index < runs.length; index += 1) {
          const { format, args } = runs[index];
          run = {
            index, runs: runs.length, format, input, size: input.size, offset: 0, reader: new FileReaderSync(),
            counting, linesRead: 0, afterCR: false, lastByte: undefined, told: 0, errors: '', written: 0, room,
            pending: [], pendingSize: 0, parts: [], carry: null, failure: null,
          };
          const packed = encoder.encode(args.map((arg) => `${arg}\0`).join(''));
          const place = kovra._malloc(packed.length);
          kovra.HEAPU8.set(packed, place);
          const status = kovra._kovra_run_batch(place, args.length);
          kovra._free(place);
          tell(true);
          if (status !== 0 && status !== 7) {
            const said = run.errors.split('\n').filter((line) => line && !/^kovra: line \d+: /.test(line)).pop();
            postMessage({ format, failed: { status, said: said || '', ...run.failure, counts: counts(), linesRead: run.linesRead } });
            return;
          }
          if (run.pending.length) run.parts.push(new Blob(run.pending));
          const whole = new Blob(run.parts, { type: format === 'csv' ? 'text/csv' : 'application/json' });
          run.parts = [];
          run.pending = [];
          postMessage({ format, status, blob: whole, counts: counts(),
            ...(format === 'csv' ? { header: counting.header, rows: counting.rows, badRows: counting.badRows } : {}) });
        }
        postMessage({ done: true });
      } catch (error) {
        postMessage({ failed: { said: String(error && error.message ? error.message : error), counts: run ? counts() : null } });
      }
    };
  }

  const form = document.getElementById('batch-form');
  const button = form.querySelector('button[type=submit]');
  const cancel = document.getElementById('batch-cancel');
  const progress = document.getElementById('batch-progress');
  const countsLine = document.getElementById('batch-counts');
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
  let running = null;  // the run going on: what it was asked and what has come back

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

  // One record's RFC 4180 fields: quoted fields may hold commas and quotes (doubled).
  function fields(record) {
    const row = [];
    let field = '';
    let quoted = false;
    for (let i = 0; i < record.length; i += 1) {
      const c = record[i];
      if (quoted) {
        if (c === '"' && record[i + 1] === '"') { field += '"'; i += 1; } else if (c === '"') quoted = false;
        else field += c;
      } else if (c === '"') quoted = true;
      else if (c === ',') { row.push(field); field = ''; } else if (c !== '\r') field += c;
    }
    row.push(field);
    return row;
  }

  const plural = (n, word) => `${n.toLocaleString('en')} ${word}${n === 1 ? '' : 's'}`;
  const countsText = (c) => `${plural(c.read, 'line')} read: ${c.answered.toLocaleString('en')} answered, `
    + `${c.bad.toLocaleString('en')} bad.`;

  // The columns of the table; on a narrow screen the ones ticked by default
  // are those that say what became of each line: its date, the Julian date,
  // the reign and the error.
  const COLUMNS = [
    ['line', 'Line', true],
    ['asked', null, true],
    ['julian', 'Julian date', true],
    ['gregorian', 'Gregorian date', false],
    ['iso', 'ISO', false],
    ['jdn', 'JDN', false],
    ['weekday', 'Weekday', false],
    ['reign', 'Reign', true],
    ['emperors', "Documents' count", false],
    ['note', 'Note', false],
    ['error', 'Error', true],
  ];
  const narrow = window.matchMedia('(max-width: 48rem)');
  const shownColumns = new Set(COLUMNS.filter(([, , always]) => always || !narrow.matches).map(([key]) => key));

  function table(header, records, calendar) {
    const names = fields(header);
    const at = (record, name) => record[names.indexOf(name)] || '';
    // Another name of a calendar (coptic) keeps its calendar's columns and
    // shows its own month names.
    const key = calendar.of || calendar.name;
    const monthName = (r) => (calendar.of ? calendar.months[Number(at(r, `${key}Month`)) - 1]
      : at(r, `${key}MonthName`));
    const date = (record, calendar) => (at(record, `${calendar}Year`)
      ? `${at(record, `${calendar}MonthName`)} ${at(record, `${calendar}Day`)}, ${at(record, `${calendar}Year`)} ${at(record, `${calendar}Era`)}`
      : '');
    const values = {
      line: (r) => at(r, 'line'),
      asked: (r) => (at(r, `${key}Year`)
        ? `${monthName(r)}, day ${at(r, `${key}Day`)}, year ${at(r, `${key}Year`)}` : ''),
      julian: (r) => date(r, 'julian'),
      gregorian: (r) => date(r, 'gregorian'),
      iso: (r) => at(r, 'gregorianIso'),
      jdn: (r) => at(r, 'julianDayNumber'),
      weekday: (r) => at(r, 'weekday'),
      reign: (r) => (at(r, 'reignName') ? `${at(r, 'reignName')}, year ${at(r, 'reignYear')}` : ''),
      // The emperors' years as the documents of Roman Egypt count them.
      emperors: (r) => [1, 2, 3, 4, 5].filter((n) => at(r, `emperor${n}Name`))
        .map((n) => `${at(r, `emperor${n}Name`)}, year ${at(r, `emperor${n}Year`)}`).join('; '),
      note: (r) => [at(r, 'night') && `the ${at(r, 'night')} of the night`, at(r, 'documentsNote')]
        .filter(Boolean).join('; '),
      error: (r) => at(r, 'error'),
    };
    const columns = COLUMNS.filter(([key]) => shownColumns.has(key));
    const element = document.createElement('table');
    const head = element.createTHead().insertRow();
    for (const [key, name] of columns) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.className = `column-${key}`;
      th.textContent = name || `${calendar.title} date`;
      head.appendChild(th);
    }
    const body = element.createTBody();
    for (const text of records) {
      const record = fields(text);
      const tr = body.insertRow();
      if (at(record, 'error')) tr.className = 'bad';
      for (const [key] of columns) {
        const td = tr.insertCell();
        td.className = `column-${key}`;
        td.textContent = values[key](record);
      }
    }
    const wrap = document.createElement('div');
    wrap.className = 'table-wrap batch-table';
    wrap.tabIndex = 0;
    wrap.setAttribute('role', 'region');
    wrap.setAttribute('aria-label', 'Results of the lines');
    wrap.appendChild(element);
    return wrap;
  }

  function downloadLink(blob, name, label) {
    const url = URL.createObjectURL(blob);
    downloads.push(url);
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.className = 'download';
    a.textContent = `${label} (${(blob.size / 1e6).toLocaleString('en', { maximumFractionDigits: 1 })} MB)`;
    return a;
  }

  // The table and its choices: the bad lines only, and the columns shown.
  function tableParts(csv) {
    const { header, rows, badRows, counts } = csv;
    const holder = document.createElement('div');
    const controls = document.createElement('div');
    controls.className = 'table-controls';
    const onlyBad = Object.assign(document.createElement('input'), { type: 'checkbox', id: 'batch-only-bad' });
    const onlyBadLabel = Object.assign(document.createElement('label'), { htmlFor: 'batch-only-bad' });
    onlyBadLabel.append(onlyBad, ' Show only the bad lines');
    const chooser = document.createElement('details');
    chooser.className = 'columns';
    chooser.append(Object.assign(document.createElement('summary'), { textContent: 'Columns' }));
    const list = document.createElement('fieldset');
    list.append(Object.assign(document.createElement('legend'), { textContent: 'Columns shown', className: 'visually-hidden' }));
    for (const [key, name] of COLUMNS) {
      const label = document.createElement('label');
      const box = Object.assign(document.createElement('input'), { type: 'checkbox', checked: shownColumns.has(key), value: key });
      label.append(box, ` ${name || `${running.calendar.title} date`}`);
      list.append(label);
    }
    chooser.append(list);
    controls.append(onlyBadLabel, chooser);
    const note = Object.assign(document.createElement('p'), { className: 'table-note' });
    const show = () => {
      const bad = [...rows, ...badRows].filter((r) => !r.endsWith(','));
      const chosen = onlyBad.checked ? bad.slice(0, TABLE_ROWS) : rows;
      const total = onlyBad.checked ? counts.bad : counts.answered + counts.bad;
      note.textContent = chosen.length < total ? `The table shows the first ${chosen.length.toLocaleString('en')} `
        + `of ${total.toLocaleString('en')}; the downloads hold all.` : '';
      holder.replaceChildren(...(chosen.length ? [table(header, chosen, running.calendar)] : []));
    };
    onlyBad.addEventListener('change', show);
    list.addEventListener('change', (event) => {
      if (event.target.checked) shownColumns.add(event.target.value); else shownColumns.delete(event.target.value);
      show();
    });
    show();
    return [controls, note, holder];
  }

  function showCounts(counts) {
    countsLine.textContent = counts ? countsText(counts) : '';
  }

  function paragraph(className, text) {
    return Object.assign(document.createElement('p'), { className, textContent: text });
  }

  // What has come back so far: the whole outputs offered, a failure said
  // with its line, the table of the CSV.
  function show() {
    const { kind, calendar, outputs, failure, cancelled, finished } = running;
    const seconds = ((finished || performance.now()) - running.started) / 1000;
    const csv = outputs.csv;
    const parts = [];
    const said = [];
    if (csv) {
      const bad = csv.counts.bad ? ' Some lines are bad: each has its message in the Error column.' : '';
      said.push(`${countsText(csv.counts)}${bad}`);
    }
    if (failure) {
      const where = failure.reading ? `at line ${(failure.linesRead || 0) + 1}`
        : failure.format === 'csv' ? `after line ${failure.counts ? failure.counts.lastLine : 0}`
          : `with ${(failure.linesRead || 0).toLocaleString('en')} lines read`;
      said.push(`The ${failure.format ? `${failure.format.toUpperCase()} ` : ''}run failed ${where}: `
        + `${failure.reason || failure.said || 'the program stopped'}${failure.said && failure.reason ? ` (${failure.said})` : ''}.`
        + ` Its output is cut there and is not offered.`);
    } else if (cancelled) said.push('Cancelled: only the outputs made whole before are offered.');
    else if (finished) said.push(`Done in ${seconds.toFixed(2)} s.`);
    const summary = paragraph('summary', said.join(' '));
    parts.push(summary);
    if (failure) summary.classList.add('error');
    const base = `${kind === 'convert' ? 'kovra-convert' : `kovra-egyptian-${kind}`}-${calendar.name}`;
    const links = document.createElement('p');
    links.className = 'downloads';
    for (const [format, label] of [['csv', 'Download CSV'], ['json', 'Download JSON']]) {
      if (outputs[format]) links.append(downloadLink(outputs[format].blob, `${base}.${format}`, label), ' ');
    }
    if (links.childNodes.length) parts.push(links);
    if (csv && csv.counts.answered + csv.counts.bad) parts.push(...tableParts(csv));
    result.replaceChildren(...parts);
    if (finished) status.textContent = said.join(' ');
  }

  function end(kindOfEnd) {
    running.finished = performance.now();
    if (kindOfEnd === 'cancelled') running.cancelled = true;
    button.disabled = false;
    cancel.hidden = true;
    form.removeAttribute('aria-busy');
    progress.hidden = true;
    show();
    // For the tests and the benchmark: from Convert to the end on the page.
    window.kovraBatchSeconds = (running.finished - running.started) / 1000;
    window.kovraBatchDone = (window.kovraBatchDone || 0) + 1;
    running.over = true;
  }

  function showError(text) {
    result.replaceChildren(paragraph('error', text));
    status.textContent = text;
  }

  function inputBlob() {
    const file = fileInput.files && fileInput.files[0];
    return file || new Blob([lines.value]);
  }

  function listen() {
    worker.onmessage = (message) => {
      const data = message.data;
      if (!running || running.over) return;
      if (data.progress !== undefined) {
        progress.value = data.progress;
        showCounts(data.counts);
        return;
      }
      if (data.failed) {
        running.failure = { format: data.format, ...data.failed };
        showCounts(data.failed.counts);
        end('failed');
        return;
      }
      if (data.done) {
        end('done');
        return;
      }
      running.outputs[data.format] = data;
      if (data.format === 'csv') showCounts(data.counts);
      show();
    };
    // The worker itself gave out (its memory, most likely): nothing more comes.
    worker.onerror = (event) => {
      event.preventDefault();
      if (!running || running.over) return;
      running.failure = { said: event.message || 'the batch\'s worker stopped' };
      startWorker();
      listen();
      end('failed');
    };
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (!worker || button.disabled) return;
    const kind = form.kind.value;
    const calendar = calendars.find((c) => c.name === form.calendar.value) || calendars[0];
    const input = inputBlob();
    if (input.size === 0) {
      showError('Paste some lines, or open a file.');
      return;
    }
    downloads.forEach((url) => URL.revokeObjectURL(url));
    downloads = [];
    button.disabled = true;
    cancel.hidden = false;
    form.setAttribute('aria-busy', 'true');
    progress.hidden = false;
    progress.value = 0;
    result.replaceChildren();
    status.textContent = '';
    showCounts(null);
    running = { kind, calendar, outputs: {}, started: performance.now() };
    worker.postMessage({
      wasm,
      runs: ['csv', 'json'].map((format) => ({ format, args: argumentsOf(kind, calendar.name, format) })),
      input,
      // The test's stand-in for a browser whose memory is full: output beyond it is refused.
      room: window.kovraBatchRoom,
    });
  });

  // Cancel stops the worker where it stands; a new one takes the next run.
  cancel.addEventListener('click', () => {
    if (!running || running.over) return;
    worker.terminate();
    startWorker();
    listen();
    end('cancelled');
    button.focus();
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
  function listCalendars() {
    const program = window.kovraFormProgram;
    const aliases = JSON.parse(program.ccall('kovra_page_aliases', 'string', [], []));
    // Each other name of a calendar follows the calendar it names.
    calendars = JSON.parse(program.ccall('kovra_page_names', 'string', [], [])).calendars
      .flatMap((c) => [c, ...aliases.filter((a) => a.of === c.name)]);
    const select = document.getElementById('batch-calendar');
    select.replaceChildren(...calendars.map((c) => Object.assign(document.createElement('option'),
      { value: c.name, textContent: c.title })));
    onePiece();
  }
  // This script may come after the form's program has started.
  if (window.kovraFormProgram) listCalendars();
  else document.addEventListener('kovra-form-ready', listCalendars, { once: true });
  window.kovraWasmModule('kovra').then((module) => {
    wasm = module;
    startWorker();
    listen();
    onePiece();
  }, () => { /* the status line says why */ });
})();
