// The web page against the console program: every golden transcript's
// answers and the console's key rules typed into the page's terminal and
// into the native kovra in tmux, the visible rows compared after every step;
// the form against `kovra convert` and `kovra egyptian`; what the page shows
// before its programs come (first_paint_check.mjs); no request outside
// the site folder; screenshots for a person to look at.
//
//   node browser_test.mjs --site DIR --kovra BIN --transcripts DIR --shots DIR
import { readFileSync, readdirSync, mkdirSync, statSync } from 'node:fs';
import { join, basename } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import { TmuxReference } from './tmux_reference.mjs';
import { KEYS, launchBrowser, openSite, PageTerminal } from './page_driver.mjs';
import { formCases, checkForm } from './form_check.mjs';
import { checkTyped } from './typed_check.mjs';
import { checkFirstPaint } from './first_paint_check.mjs';
import {
  checkKeyboard, checkCopy, checkStart, checkAccessibility, checkLayouts, checkAddresses, checkBatch,
  checkOneSourceOfNames, checkChart, checkStreamedBatch, checkPrintAndTheme, checkOffline,
} from './page_checks.mjs';

const repositoryRoot = fileURLToPath(new URL('../..', import.meta.url));

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' },
    kovra: { type: 'string' },
    transcripts: { type: 'string' },
    shots: { type: 'string' },
    only: { type: 'string' },
  },
});

let passed = 0;
let failed = 0;
function report(name, problem) {
  if (problem) {
    failed += 1;
    console.log(`FAIL ${name}\n${problem}`);
  } else {
    passed += 1;
    console.log(`ok   ${name}`);
  }
}

function screenDifference(expected, got) {
  const lines = [];
  for (let row = 0; row < 25; row += 1) {
    if (expected[row] !== got[row]) {
      lines.push(`  row ${row + 1}\n    tmux: ${JSON.stringify(expected[row])}\n    page: ${JSON.stringify(got[row])}`);
    }
  }
  return lines.length ? lines.join('\n') : null;
}

// A transcript's answers as keys: each line's printable text, Esc and Tab as
// keys of their own, Enter at each line end (CR LF is one line end), and
// Ctrl-D where the input ends while the program still asks.
function transcriptSteps(file) {
  const text = readFileSync(file, 'latin1');
  const lines = text.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  const steps = [];
  for (const rawLine of lines) {
    const line = rawLine.replace(/\r$/, '');
    for (const part of line.split(/([\x1b\t])/)) {
      if (part === '\x1b') steps.push({ key: 'Escape' });
      else if (part === '\t') steps.push({ key: 'Tab' });
      else if (part) steps.push({ type: part });
    }
    steps.push({ key: 'Enter' });
  }
  steps.push({ endOfInput: true });
  return steps;
}

const answers = (...lines) => lines.flatMap((line) => [{ type: line }, { key: 'Enter' }]);
const keyCases = {
  'keys: Backspace and Left arrow': [
    { type: '12' }, { key: 'Left' }, { key: 'Enter' },
    { type: '1' }, { key: 'Enter' }, { type: '0' }, { key: 'Enter' },
    { type: '1399' }, { key: 'Backspace' }, { key: 'Enter' },
    ...answers('n'),
  ],
  'keys: Esc clears the answer': [
    { type: '99' }, { key: 'Escape' }, { type: '1' }, { key: 'Enter' },
    { type: '30' }, { key: 'Escape' }, { key: 'Escape' }, { type: '2' }, { key: 'Enter' },
    ...answers('0', '139', 'n'),
  ],
  'keys: Backspace back over the line wrap': [
    { type: `1${' '.repeat(60)}` }, { key: 'Backspace' }, { key: 'Backspace' },
    ...Array.from({ length: 25 }, () => ({ key: 'Backspace' })),
    { type: 'x' }, { key: 'Enter' },
    ...answers('1', '0', '139', 'n'),
  ],
  'keys: at most 255 characters': [
    { type: `1${' '.repeat(299)}` }, { key: 'Enter' },
    { type: `2${'x'.repeat(260)}` }, { key: 'Backspace' }, { key: 'Enter' },
    ...answers('0', '139', 'n'),
  ],
  'keys: cursor and function keys show a blank': [
    { type: '1' }, { key: 'Up' }, { key: 'F1' }, { type: '2' }, { key: 'Enter' },
    ...answers('1', '0', '139', 'n'),
  ],
  'keys: a paste of several lines': [
    { paste: '14\n1\n1\n0\n139\n' }, { paste: 'n\n' },
  ],
  'keys: Ctrl-D on an empty answer ends the input': [
    { type: '1' }, { key: 'Enter' }, { key: 'CtrlD' },
  ],
};

async function runCase(name, steps, browser, reference, strayRequests) {
  const page = await openSite(browser, options.site, strayRequests);
  const web = new PageTerminal(page);
  try {
    const first = await reference.start();
    let got = await web.settle();
    await web.focus();
    let problem = screenDifference(first, got);
    let where = 'the first question';
    for (let i = 0; !problem && i < steps.length; i += 1) {
      const step = steps[i];
      let expected;
      if (step.type !== undefined) {
        expected = await reference.type(step.type);
        got = await web.type(step.type);
        where = `after typing ${JSON.stringify(step.type.length > 20 ? `${step.type.slice(0, 20)}…` : step.type)}`;
      } else if (step.key) {
        expected = await reference.press(KEYS[step.key][1]);
        got = await web.press(step.key);
        where = `after ${step.key}`;
      } else if (step.paste) {
        expected = await reference.paste(step.paste);
        got = await web.paste(step.paste);
        where = `after pasting ${JSON.stringify(step.paste)}`;
      } else if (step.endOfInput) {
        // The input ends: Ctrl-D, as often as the program still asks.
        for (let n = 0; n < 3 && !reference.ended(); n += 1) {
          expected = await reference.press('C-d');
          got = await web.press('CtrlD');
        }
        if (!expected) continue;
        where = 'at the end of the input';
      }
      problem = screenDifference(expected, got);
      if (!problem && reference.ended() !== (await web.ended())) {
        problem = `  the console program ${reference.ended() ? 'ended' : 'goes on'}, the page ${reference.ended() ? 'goes on' : 'ended'}`;
      }
    }
    if (problem) {
      report(name, `  ${where}:\n${problem}`);
      return;
    }
    if (await web.ended()) {
      // After the end the page offers a new run, on a fresh instruction screen.
      const again = await web.startAgain();
      problem = screenDifference(first, again);
      report(name, problem && `  after Start again:\n${problem}`);
    } else {
      report(name, null);
    }
  } finally {
    await page.close();
  }
}

// Ctrl-C ends the program where it stands, as a terminal's interrupt does
// (tmux would close the pane with it, so the page is checked alone).
async function checkInterrupt(browser, strayRequests) {
  const page = await openSite(browser, options.site, strayRequests);
  const web = new PageTerminal(page);
  await web.settle();
  await web.focus();
  await web.type('1');
  await web.press('Enter');
  const before = await web.screen();
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => window.kovraEnded(), { timeout: 5000 });
  const after = await web.screen();
  let problem = screenDifference(before, after);
  if (!problem) {
    const again = await web.startAgain();
    if (!again[23].startsWith('Enter Egyptian Civil month number (1-13):')) problem = '  Start again shows no first question';
  }
  report('keys: Ctrl-C interrupts, and the page offers a new run', problem);
  await page.close();
}

async function screenshots(browser, strayRequests) {
  const page = await openSite(browser, options.site, strayRequests);
  const web = new PageTerminal(page);
  await web.settle();
  await web.focus();
  for (const line of ['1', '1', '0', '139']) {
    await web.type(line);
    await web.press('Enter');
  }
  await (await page.$('#dialogue')).screenshot({ path: join(options.shots, 'terminal.png') });
  await page.screenshot({ path: join(options.shots, 'page.png'), fullPage: true });
  await page.close();
}

async function main() {
  const reference = new TmuxReference(options.kovra);
  const { browser, close } = await launchBrowser();
  const strayRequests = [];
  mkdirSync(options.shots, { recursive: true });
  try {
    const cases = {};
    for (const file of readdirSync(options.transcripts).filter((f) => f.endsWith('.in')).sort()) {
      cases[`transcript: ${basename(file, '.in')}`] = transcriptSteps(join(options.transcripts, file));
    }
    Object.assign(cases, keyCases);
    for (const [name, steps] of Object.entries(cases)) {
      if (options.only && !name.includes(options.only)) continue;
      await runCase(name, steps, browser, reference, strayRequests);
    }
    if (!options.only || options.only === 'form') {
      const page = await openSite(browser, options.site, strayRequests);
      for (const [name, problem] of await checkForm(page, options.kovra, formCases, options.shots)) {
        report(name, problem);
      }
      await page.close();
    }
    if (!options.only || options.only === 'keys') await checkInterrupt(browser, strayRequests);
    const pageChecks = {
      keyboard: () => checkKeyboard(browser, options.site, strayRequests),
      copy: () => checkCopy(browser, options.site, strayRequests),
      start: () => checkStart(browser, options.site, strayRequests),
      accessibility: () => checkAccessibility(browser, options.site, strayRequests),
      layout: () => checkLayouts(browser, options.site, strayRequests, options.shots),
      print: () => checkPrintAndTheme(browser, options.site, strayRequests, options.shots),
      address: () => checkAddresses(browser, options.site, options.kovra, strayRequests),
      batch: () => checkBatch(browser, options.site, options.kovra, strayRequests),
      stream: () => checkStreamedBatch(browser, options.site, options.kovra, strayRequests),
      offline: () => checkOffline(browser, options.site, strayRequests),
      chart: () => checkChart(browser, options.site, options.kovra, strayRequests),
      typed: () => checkTyped(browser, options.site, options.kovra, strayRequests),
      first: () => checkFirstPaint(browser, options.site, options.kovra, strayRequests, reference),
      names: async () => checkOneSourceOfNames(repositoryRoot, options.kovra),
    };
    for (const [group, check] of Object.entries(pageChecks)) {
      if (options.only && options.only !== group) continue;
      for (const [name, problem] of await check()) report(name, problem);
    }
    await screenshots(browser, strayRequests);
    // The whole site is one small folder (1 MB = 10^6 bytes here), not
    // counting each file's precompressed twins.
    const size = readdirSync(options.site).filter((file) => !/\.(gz|br)$/.test(file))
      .reduce((sum, file) => sum + statSync(join(options.site, file)).size, 0);
    report(`the site folder holds at most 1 MB (${size} bytes)`, size > 1e6 ? `  ${size} bytes` : null);
    report('no request outside the site folder, no page error',
      strayRequests.length ? strayRequests.map((url) => `  ${url}`).join('\n') : null);
  } finally {
    reference.stop();
    await close();
  }
  console.log(`screenshots: ${options.shots}`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
