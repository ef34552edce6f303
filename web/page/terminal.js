// The dialogue in an 80 by 25 terminal: the C++ program writes to the
// terminal and waits (suspended) for the keys typed into it. After the
// farewell, an error stop or the end of the input, the page offers a new run.
//
// F6 leaves the terminal for the next control of the page (Shift+F6 for the
// one before it): Tab stays a key of the dialogue. Ctrl-C copies a selection,
// and without one interrupts the program. What the program writes is read
// out through a live region, a question or a report at a time, while the
// terminal has the focus; what it wrote before the user came in is read once
// on entering, so that the page's other parts are not talked over.
//
// Until xterm.js and the program have come, the frame shows the dialogue's
// first screen as the program writes it (the build runs the program for it,
// web/build/prerender.mjs), and the keys typed into it are kept: the
// program gets them, in order, when it starts, as a terminal's type-ahead.
//
// Test hooks: window.kovraScreen() gives the 25 visible rows without their
// trailing blanks; window.kovraReady() is true while the program waits for a
// key; window.kovraLeaveKey() names the key that leaves the terminal.
'use strict';

(function () {
  const COLUMNS = 80;
  const ROWS = 25;

  const LEAVE_KEY = 'F6';
  const FULL_FONT = 15;   // the font size at which the terminal fills a desktop page
  const SMALLEST_FONT = 12;  // the smallest that reads on a phone

  const themes = {
    light: {
      background: '#fbf8f1', foreground: '#2b2620', cursor: '#8a5a2b', cursorAccent: '#fbf8f1',
      selectionBackground: '#e4d6bd',
    },
    dark: {
      background: '#1d1a16', foreground: '#ece4d6', cursor: '#e0b27a', cursorAccent: '#1d1a16',
      selectionBackground: '#5a4a35',
    },
  };
  const darkScheme = window.matchMedia('(prefers-color-scheme: dark)');
  const themeNow = () => (darkScheme.matches ? themes.dark : themes.light);

  const host = document.getElementById('terminal');
  const frame = host.parentElement;
  const section = document.getElementById('dialogue');
  // The build adds the site's version to each script's address; xterm.js and
  // its stylesheet are asked for under the same one.
  const version = document.currentScript ? new URL(document.currentScript.src).search : '';

  window.kovraScreen = () => Array.from({ length: ROWS }, () => '');
  window.kovraKeysKept = () => early.length;
  window.kovraReady = () => false;
  window.kovraLeaveKey = () => LEAVE_KEY;
  window.kovraEnded = () => false;

  // Without xterm.js there is no terminal: the page says so in its place,
  // and the form and the batch work on without it.
  function missing() {
    const note = document.createElement('p');
    note.className = 'terminal-missing';
    note.setAttribute('role', 'status');
    note.textContent = 'The terminal cannot start: the file xterm.js did not load. Reload the page to try again; '
      + 'the forms above and the batch below work without it, and the command line runs the dialogue (kovra).';
    host.replaceWith(note);
    document.getElementById('terminal-keys').hidden = true;
    window.kovraTerminalMissing = true;
  }

  // The next (or, backwards, the previous) control of the page after the terminal.
  function leaveTerminal(backwards) {
    // What a closed <details> holds, beside its summary, takes no focus.
    const shut = (el) => el.tagName !== 'SUMMARY' && el.closest('details:not([open])');
    const controls = [...document.querySelectorAll('a[href], button, input, select, textarea, summary, [tabindex]')]
      .filter((el) => !el.disabled && el.tabIndex >= 0 && !host.contains(el) && el.getClientRects().length && !shut(el));
    const after = controls.filter((el) => host.compareDocumentPosition(el) & Node.DOCUMENT_POSITION_FOLLOWING);
    const before = controls.filter((el) => host.compareDocumentPosition(el) & Node.DOCUMENT_POSITION_PRECEDING);
    const target = backwards ? (before[before.length - 1] || after[after.length - 1])
      : (after[0] || before[0]);
    if (target) target.focus();
  }

  // --- the first screen, before the terminal --------------------------------

  const first = host.querySelector('.screen-first');
  const early = [];        // what was typed before the program ran, as the terminal would send it
  let firstRunning = false;
  let firstSeen = false;   // the first screen was read in the frame
  // Where a key typed into the first screen goes: kept, and once the program runs, to it.
  let handOver = (bytes) => { early.push(bytes); };
  // The keys' bytes as xterm.js sends them (its default modes).
  const keyBytes = {
    Enter: '\r', Backspace: '\x7f', Tab: '\t', Escape: '\x1b', ArrowUp: '\x1b[A', ArrowDown: '\x1b[B',
    ArrowRight: '\x1b[C', ArrowLeft: '\x1b[D', Home: '\x1b[H', End: '\x1b[F', Insert: '\x1b[2~', Delete: '\x1b[3~',
    PageUp: '\x1b[5~', PageDown: '\x1b[6~', F1: '\x1bOP', F2: '\x1bOQ', F3: '\x1bOR', F4: '\x1bOS', F5: '\x1b[15~',
    F7: '\x1b[18~', F8: '\x1b[19~', F9: '\x1b[20~', F10: '\x1b[21~', F11: '\x1b[23~', F12: '\x1b[24~',
  };
  function bytesOfKey(event) {
    if (event.altKey || event.metaKey) return null;
    if (event.key === 'Tab' && event.shiftKey) return '\x1b[Z';
    if (event.ctrlKey) return /^[a-z]$/i.test(event.key) ? String.fromCharCode(event.key.toUpperCase().charCodeAt(0) & 31) : null;
    if (keyBytes[event.key]) return keyBytes[event.key];
    return [...event.key].length === 1 ? event.key : null;
  }
  if (first) {
    first.addEventListener('focus', () => { firstSeen = true; });
    first.addEventListener('keydown', (event) => {
      if (event.key === LEAVE_KEY && !event.ctrlKey && !event.altKey && !event.metaKey) {
        event.preventDefault();
        leaveTerminal(event.shiftKey);
        return;
      }
      // A selection copies with Ctrl-C, as in the terminal.
      if (event.ctrlKey && (event.key === 'c' || event.key === 'C') && String(window.getSelection())) return;
      const bytes = bytesOfKey(event);
      if (bytes === null) return;
      event.preventDefault();
      handOver(bytes);
    });
    // A paste's line ends as the terminal sends them.
    first.addEventListener('paste', (event) => {
      event.preventDefault();
      handOver(event.clipboardData.getData('text/plain').replace(/\r?\n/g, '\r'));
    });
  }

  // xterm.js (the largest file of the site) and the dialogue's program are
  // fetched when the terminal comes near the screen or is reached by the
  // keyboard, not before the first paint, side by side.
  // On a slow link the form's program comes first: the terminal's files
  // wait until it is in.
  let loading = false;
  function load() {
    if (loading) return;
    loading = true;
    window.kovraWasmModule('kovra').then(fetchTerminal, fetchTerminal);
  }
  function fetchTerminal() {
    window.kovraWasmModule('kovra-dialogue').catch(() => { /* the status line says why */ });
    window.kovraScript('kovra-dialogue.js').catch(() => { /* said when the dialogue starts */ });
    const sheet = Object.assign(document.createElement('link'), { rel: 'stylesheet', href: `xterm.css${version}` });
    document.head.append(sheet);
    const script = Object.assign(document.createElement('script'), { src: `xterm.js${version}` });
    script.onload = () => (typeof window.Terminal === 'function' ? start() : missing());
    script.onerror = missing;
    document.head.append(script);
  }
  const near = new IntersectionObserver((entries) => {
    if (entries.some((entry) => entry.isIntersecting)) {
      near.disconnect();
      load();
    }
  }, { rootMargin: '50% 0px' });
  near.observe(section);
  section.addEventListener('focusin', load);
  section.addEventListener('pointerdown', load);

  function start() {
  const term = new window.Terminal({
    cols: COLUMNS,
    rows: ROWS,
    convertEol: true,          // the program ends its lines with LF, as a terminal's output processing expects
    scrollback: 0,             // the console's screen has no history: what scrolls off is gone
    cursorBlink: false,
    allowProposedApi: false,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, "Courier New", monospace',
    fontSize: FULL_FONT,
    lineHeight: 1.15,
    theme: themeNow(),
  });
  // The terminal opens behind the first screen, which stays until the
  // program has written its own (reveal).
  term.open(host);
  frame.style.minHeight = '0';  // the room kept for it is the terminal's own now
  darkScheme.addEventListener('change', () => { term.options.theme = themeNow(); });

  // The font is the desktop's where 80 columns fit, and never under 12 px:
  // on a narrow screen the terminal scrolls sideways in its own frame, and
  // follows the cursor, so that what is typed stays in sight.
  let fittedWidth = 0;
  function fitToWidth() {
    const style = getComputedStyle(frame);
    const room = frame.parentElement.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)
      - parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
    if (Math.abs(room - fittedWidth) < 1) return;
    fittedWidth = room;
    let size = FULL_FONT;
    term.options.fontSize = size;
    for (let n = 0; n < 12 && host.scrollWidth > room && size > SMALLEST_FONT; n += 1) {
      size = Math.max(SMALLEST_FONT, Math.floor(size * (room / host.scrollWidth) * 10) / 10);
      term.options.fontSize = size;
    }
    followCursor();
  }
  function followCursor() {
    const screen = host.querySelector('.xterm-screen');
    if (!screen || frame.scrollWidth <= frame.clientWidth) return;
    const cell = screen.getBoundingClientRect().width / COLUMNS;
    const x = term.buffer.active.cursorX * cell + screen.offsetLeft;
    const margin = 4 * cell;
    if (x - margin < frame.scrollLeft) frame.scrollLeft = Math.max(0, x - margin);
    else if (x + cell + margin > frame.scrollLeft + frame.clientWidth) frame.scrollLeft = x + cell + margin - frame.clientWidth;
  }
  term.onCursorMove(followCursor);
  term.onRender(followCursor);
  new ResizeObserver(fitToWidth).observe(frame.parentElement);
  fitToWidth();

  term.attachCustomKeyEventHandler((event) => {
    if (event.type !== 'keydown') return true;
    if (event.key === LEAVE_KEY && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      leaveTerminal(event.shiftKey);
      return false;
    }
    if (event.ctrlKey && !event.altKey && (event.key === 'c' || event.key === 'C') && term.hasSelection()) {
      event.preventDefault();
      copyText(term.getSelection());
      term.clearSelection();
      return false;
    }
    return true;
  });

  function copyText(text) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(() => copyByCommand(text));
    } else {
      copyByCommand(text);
    }
  }
  function copyByCommand(text) {
    const area = document.createElement('textarea');
    area.value = text;
    document.body.appendChild(area);
    area.select();
    document.execCommand('copy');
    area.remove();
    term.focus();
  }

  // The live region hears the lines written since the program last waited,
  // when they hold a line end: a new question, or a report. The echo of a
  // single key is left to the screen reader's own echo.
  const speech = document.getElementById('terminal-speech');
  const decoder = new TextDecoder();
  let unspoken = '';
  let unsaid = '';  // the last lines written while the focus was elsewhere
  const focused = () => host.contains(document.activeElement);
  function heard(bytes) {
    unspoken += decoder.decode(bytes, { stream: true });
  }
  function speak() {
    if (!unspoken.includes('\n')) {
      unspoken = '';
      return;
    }
    // The first screen, read already in the frame before the terminal came, is not read again.
    if (firstSeen) {
      firstSeen = false;
      unspoken = '';
      return;
    }
    const lines = unspoken
      .replace(/\x1b\[[0-9;?]*[ -\/]*[@-~]/g, '')
      .replace(/[\x00-\x09\x0b-\x1f\x7f]/g, '')
      .split('\n')
      .map((line) => line.trim())
      .filter((line) => /[0-9A-Za-z]/.test(line));
    unspoken = '';
    if (!lines.length) return;
    if (focused()) speech.textContent = lines.join('\n');
    else unsaid = lines.join('\n');
  }
  host.addEventListener('focusin', () => {
    if (!unsaid) return;
    speech.textContent = unsaid;
    unsaid = '';
  });

  const encoder = new TextEncoder();
  const keys = [];        // pieces of typed keys, oldest first
  let waiter = null;      // the program's pending wait for keys
  let pendingWrites = 0;  // output handed to the terminal and not yet shown
  let running = false;
  let runNumber = 0;

  term.onData((data) => {
    if (!running) {
      if (!firstRunning) early.push(data);
      return;
    }
    take(data);
  });
  function take(data) {
    // Ctrl-C interrupts the program, as in a terminal: it ends where it stands.
    if (data === '\x03') {
      interrupt();
      return;
    }
    keys.push(encoder.encode(data));
    deliver();
  }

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

  async function run() {
    const thisRun = ++runNumber;
    sessionEnd.hidden = true;
    keys.length = 0;
    term.reset();
    unspoken = '';
    unsaid = '';
    let program;
    try {
      program = await window.kovraDialogue({
      kovraShow(bytes) {
        pendingWrites += 1;
        heard(bytes);
        term.write(bytes, () => { pendingWrites -= 1; });
      },
      kovraKeysWaiting() {
        return keys.length > 0;
      },
      kovraNextKeys(capacity) {
        speak();
        if (first && first.isConnected) term.write('', reveal);
        return new Promise((resolve) => {
          waiter = { capacity, resolve };
          deliver();
        });
      },
      });
    } catch (error) {
      return;  // the status line says why
    }
    if (thisRun !== runNumber) return;
    window.kovraStarted();
    running = true;
    // What was typed before the program ran is its first input, in order.
    if (!firstRunning) {
      firstRunning = true;
      handOver = (data) => { if (running) take(data); };
      for (const data of early.splice(0)) handOver(data);
    }
    // The first run leaves the focus where it is (the page opens at its top);
    // a run started again takes it.
    if (thisRun > 1) term.focus();
    const status = await program.ccall('kovra_run_dialogue', 'number', [], [], { async: true });
    if (thisRun !== runNumber) return;
    speak();
    finish(endTexts[status] || 'The program ended.');
  }

  // The terminal takes the first screen's place, and its focus, once the
  // program's own first screen is on it.
  function reveal() {
    if (!first.isConnected) return;
    const hadFocus = first === document.activeElement;
    first.remove();
    if (hadFocus) term.focus();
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
  }
})();
