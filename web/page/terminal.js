// The dialogue in an 80 by 25 terminal: the C++ program writes to the
// terminal and waits (suspended) for the keys typed into it. After the
// farewell, an error stop or the end of the input, the page offers a new run.
//
// Test hooks: window.kovraScreen() gives the 25 visible rows without their
// trailing blanks; window.kovraReady() is true while the program waits for a key.
'use strict';

(function () {
  const COLUMNS = 80;
  const ROWS = 25;

  const term = new window.Terminal({
    cols: COLUMNS,
    rows: ROWS,
    convertEol: true,          // the program ends its lines with LF, as a terminal's output processing expects
    scrollback: 0,             // the console's screen has no history: what scrolls off is gone
    cursorBlink: false,
    allowProposedApi: false,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, "Courier New", monospace',
    fontSize: 15,
    lineHeight: 1.15,
    theme: {
      background: '#fbf8f1',
      foreground: '#2b2620',
      cursor: '#8a5a2b',
      cursorAccent: '#fbf8f1',
      selectionBackground: '#e4d6bd',
    },
  });
  term.open(document.getElementById('terminal'));

  const encoder = new TextEncoder();
  const keys = [];        // pieces of typed keys, oldest first
  let waiter = null;      // the program's pending wait for keys
  let pendingWrites = 0;  // output handed to the terminal and not yet shown
  let running = false;
  let runNumber = 0;

  term.onData((data) => {
    if (!running) return;
    // Ctrl-C interrupts the program, as in a terminal: it ends where it stands.
    if (data === '\x03') {
      interrupt();
      return;
    }
    keys.push(encoder.encode(data));
    deliver();
  });

  function deliver() {
    if (!waiter || keys.length === 0) return;
    const { capacity, resolve } = waiter;
    waiter = null;
    let piece = keys.shift();
    if (piece.length > capacity) {
      keys.unshift(piece.subarray(capacity));
      piece = piece.subarray(0, capacity);
    }
    resolve(piece);
  }

  const endTexts = {
    0: 'The session has ended.',
    1: 'The program stopped with an error.',
    2: 'The input ended before the answer.',
    3: 'The output could not be written.',
  };

  const sessionEnd = document.getElementById('session-end');
  const sessionEndText = document.getElementById('session-end-text');
  const startAgain = document.getElementById('start-again');
  const loading = document.getElementById('loading');

  async function run() {
    const thisRun = ++runNumber;
    sessionEnd.hidden = true;
    keys.length = 0;
    term.reset();
    const program = await window.kovraProgram({
      kovraShow(bytes) {
        pendingWrites += 1;
        term.write(bytes, () => { pendingWrites -= 1; });
      },
      kovraKeysWaiting() {
        return keys.length > 0;
      },
      kovraNextKeys(capacity) {
        return new Promise((resolve) => {
          waiter = { capacity, resolve };
          deliver();
        });
      },
    });
    if (thisRun !== runNumber) return;
    loading.hidden = true;
    running = true;
    term.focus();
    const status = await program.ccall('kovra_run_dialogue', 'number', [], [], { async: true });
    if (thisRun !== runNumber) return;
    finish(endTexts[status] || 'The program ended.');
  }

  function finish(text) {
    running = false;
    waiter = null;
    term.write('\x1b[?25l');  // no cursor: the program takes no more keys
    sessionEndText.textContent = text;
    sessionEnd.hidden = false;
    startAgain.focus();
  }

  // The suspended run is left behind: its wait for keys is never answered.
  function interrupt() {
    runNumber += 1;
    finish('The program was interrupted (Ctrl-C).');
  }

  startAgain.addEventListener('click', () => { run(); });

  window.kovraScreen = function () {
    const buffer = term.buffer.active;
    const rows = [];
    for (let y = 0; y < ROWS; y += 1) {
      const line = buffer.getLine(buffer.viewportY + y);
      rows.push(line ? line.translateToString(true).replace(/ +$/, '') : '');
    }
    return rows;
  };
  window.kovraReady = function () {
    return running && waiter !== null && keys.length === 0 && pendingWrites === 0;
  };
  window.kovraEnded = function () {
    return !sessionEnd.hidden;
  };

  run();
})();
