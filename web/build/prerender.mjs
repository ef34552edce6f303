// What the page shows before its programs have come, made at build time by
// the very programs it ships (the site's kovra-wasm.js and
// kovra-dialogue-wasm.js, run in node): the form's filled-in example with
// its answer, made by the form's own renderer (kovraFormResults of form.js,
// on a small document of its own that writes HTML), and the dialogue's
// first screen, as the program writes it before it waits for its first key.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import vm from 'node:vm';
import { gunzipSync } from 'node:zlib';

// --- the programs -------------------------------------------------------------

// A program of the site: its glue run in a context of its own, its
// WebAssembly unpacked from the script that carries it.
async function program(site, name, hooks) {
  const context = vm.createContext({ console, WebAssembly, TextDecoder, TextEncoder, setTimeout, clearTimeout, URL });
  context.self = context;
  context.window = context;
  const run = (file) => vm.runInContext(readFileSync(join(site, file), 'utf8'), context, { filename: file });
  run(`${name}-wasm.js`);
  run(`${name}.js`);
  const packed = context[name === 'kovra' ? 'kovraWasmGz' : 'kovraDialogueWasmGz'];
  const module = await WebAssembly.compile(gunzipSync(Buffer.from(packed, 'base64')));
  const create = context[name === 'kovra' ? 'createKovra' : 'createKovraDialogue'];
  return create({
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(module, imports).then((instance) => done(instance, module));
      return {};
    },
    print() {},
    printErr() {},
    ...hooks,
  });
}

// One run of the command line, its arguments handed over as the page's
// loader (program.js) hands them.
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

// --- a document that writes HTML ----------------------------------------------

const escapeText = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const escapeAttribute = (text) => escapeText(text).replace(/"/g, '&quot;');
const kebab = (name) => name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);

// The elements' properties the renderer sets, as the attributes they stand for.
const REFLECTED = { className: 'class', id: 'id', href: 'href', type: 'type', scope: 'scope' };

class Element {
  constructor(tag) {
    this.tagName = tag.toUpperCase();
    this.children = [];
    this.attributes = new Map();
    this.dataset = {};
    this.classList = { add: (name) => { this.className = [this.className, name].filter(Boolean).join(' '); } };
    this.disabled = false;
  }

  set textContent(text) { this.children = [String(text)]; }

  get textContent() {
    return this.children.map((child) => (typeof child === 'string' ? child : child.textContent)).join('');
  }

  setAttribute(name, value) { this.attributes.set(name, String(value)); }

  append(...nodes) { this.children.push(...nodes); }

  prepend(...nodes) { this.children.unshift(...nodes); }

  addEventListener() { /* a page's listener; the build has none */ }

  // A table's rows go in its body, as the browser puts them.
  insertRow() {
    let body = this.children.find((child) => child.tagName === 'TBODY');
    if (!body) {
      body = new Element('tbody');
      this.append(body);
    }
    const row = new Element('tr');
    body.append(row);
    return row;
  }

  insertCell() {
    const cell = new Element('td');
    this.append(cell);
    return cell;
  }

  get outerHTML() {
    const attributes = [];
    for (const [property, attribute] of Object.entries(REFLECTED)) {
      if (this[property] !== undefined && this[property] !== '') attributes.push([attribute, this[property]]);
    }
    for (const [name, value] of Object.entries(this.dataset)) attributes.push([`data-${kebab(name)}`, value]);
    attributes.push(...this.attributes);
    const open = [this.tagName.toLowerCase(), ...attributes.map(([n, v]) => `${n}="${escapeAttribute(String(v))}"`),
      ...(this.disabled ? ['disabled'] : [])].join(' ');
    const inner = this.children.map((child) => (typeof child === 'string' ? escapeText(child) : child.outerHTML)).join('');
    return `<${open}>${inner}</${this.tagName.toLowerCase()}>`;
  }
}

const documentForHtml = { createElement: (tag) => new Element(tag) };

// --- the form's filled-in example ---------------------------------------------

// The typed form's first example, { calendar: { value, title }, date, html }:
// the fields as the page opens and the result as the form renders it, its
// Copy button disabled until the form's program has come. The result's
// links address the page by its query alone.
export async function formExample(site) {
  const source = readFileSync(join(site, 'form.js'), 'utf8');
  // The renderer alone: the rest of the file is the page's fields.
  const end = source.indexOf('\n(function () {');
  if (!source.includes('function kovraFormResults(') || end < 0) throw new Error('form.js has no kovraFormResults');
  const context = vm.createContext({ JSON, URLSearchParams, TextEncoder, setTimeout });
  vm.runInContext(`${source.slice(0, end)}\nthis.kovraFormResults = kovraFormResults;`, context, { filename: 'form.js' });
  const kovra = await program(site, 'kovra');
  const results = context.kovraFormResults(documentForHtml, kovra, runCommand, '');
  await results.load(async () => {});
  const { calendar, date } = results.exampleFields(0);
  const answer = results.typedAnswer(calendar, date);
  if (answer.error) throw new Error(`the form's example ${JSON.stringify(date)}: ${answer.error}`);
  const parts = results.resultParts(answer.parts, answer.copy, '');
  parts[parts.length - 1].disabled = true;
  const title = results.calendarNamed(calendar).title;
  return { calendar: { value: calendar, title }, date, html: parts.map((part) => part.outerHTML).join('') };
}

// --- the dialogue's first screen --------------------------------------------------

const COLUMNS = 80;
const ROWS = 25;

// The rows of a terminal of 80 by 25 after `text`, and its cursor. The
// program writes text, line ends, and at its start the cursor's return
// home and the clearing of the screen; anything else stops the build,
// rather than showing a screen the terminal would not.
function screenOf(text) {
  let rows = Array.from({ length: ROWS }, () => []);
  let row = 0;
  let column = 0;
  const newLine = () => {
    if (row === ROWS - 1) rows = [...rows.slice(1), []];
    else row += 1;
  };
  for (let i = 0; i < text.length; i += 1) {
    const c = text[i];
    if (c === '\x1b') {
      const sequence = /^\x1b\[([0-9;]*)([A-Za-z])/.exec(text.slice(i));
      if (sequence && sequence[0] === '\x1b[H') {
        row = 0;
        column = 0;
      } else if (sequence && sequence[0] === '\x1b[2J') {
        rows = Array.from({ length: ROWS }, () => []);
      } else {
        throw new Error(`the dialogue's first screen holds an escape sequence ${JSON.stringify(text.slice(i, i + 8))}`);
      }
      i += sequence[0].length - 1;
    } else if (c === '\n') {
      newLine();
      column = 0;  // as the page's terminal, which turns LF into CR LF
    } else if (c === '\r') {
      column = 0;
    } else if (c < ' ' || c === '\x7f') {
      throw new Error(`the dialogue's first screen holds the control character ${JSON.stringify(c)}`);
    } else {
      if (column === COLUMNS) {
        newLine();
        column = 0;
      }
      rows[row][column] = c;
      column += 1;
    }
  }
  const lines = rows.map((cells) => Array.from({ length: cells.length }, (_, x) => cells[x] || ' ').join(''));
  return { lines, cursor: { row, column: Math.min(column, COLUMNS - 1) } };
}

// The dialogue's first screen, as HTML for the terminal's frame: the 25
// rows as text, the cursor where the program leaves it.
export async function dialogueScreen(site) {
  const decoder = new TextDecoder();
  let written = '';
  const screen = await new Promise((resolve, reject) => {
    program(site, 'kovra-dialogue', {
      kovraShow(bytes) { written += decoder.decode(bytes, { stream: true }); },
      kovraKeysWaiting() { return false; },
      // The first wait for a key: the screen is whole. The wait is never answered.
      kovraNextKeys() {
        resolve(screenOf(written));
        return new Promise(() => {});
      },
    }).then((dialogue) => dialogue.ccall('kovra_run_dialogue', 'number', [], [], { async: true })
      .then(() => reject(new Error('the dialogue ended before its first question'))), reject);
  });
  const { lines, cursor } = screen;
  return lines.map((line, y) => {
    if (y !== cursor.row) return escapeText(line);
    const padded = line.padEnd(cursor.column + 1);
    return `${escapeText(padded.slice(0, cursor.column))}<span class="cursor">${escapeText(padded[cursor.column])}</span>`
      + `${escapeText(padded.slice(cursor.column + 1))}`;
  }).join('\n');
}
