// What the page shows before its programs have come (made at build time by
// the programs themselves), checked with the programs held back: the typed
// form's example and its answer, which the form then takes over as they
// stand and gives again, byte for byte, on Convert; an address of a typed
// date, which shows its own answer and not the example's; the dialogue's
// first screen, the native program's in tmux, and keys typed into it before
// the dialogue runs, which the program gets in order, as tmux's does.
import { execFileSync } from 'node:child_process';

import { openSite } from './page_driver.mjs';

const HELD = 2500;  // ms a program's file is held back, for the page to be used before it

// The rows of a screen without their trailing blanks, as kovraScreen gives them.
const rowsOf = (text) => text.split('\n').map((row) => row.replace(/ +$/, ''));

function difference(expected, got) {
  const lines = [];
  for (let row = 0; row < 25; row += 1) {
    if (expected[row] !== got[row]) {
      lines.push(`  row ${row + 1}\n    tmux: ${JSON.stringify(expected[row])}\n    page: ${JSON.stringify(got[row])}`);
    }
  }
  return lines.length ? lines.join('\n') : null;
}

async function checkExample(browser, site, stray) {
  const page = await openSite(browser, site, stray, { hold: (file) => (file === 'kovra-wasm.js' ? HELD : 0) });
  try {
    const before = await page.evaluate(() => {
      const result = document.getElementById('typed-result');
      window.firstPaintNode = result.firstChild;
      return {
        ready: Boolean(window.kovraFormReady),
        text: result.textContent,
        calendar: document.getElementById('typed-calendar').value,
        date: document.getElementById('typed-date').value,
        copyDisabled: result.querySelector('button.copy')?.disabled,
      };
    });
    if (before.ready) return `  the form's program came before the page was looked at (held ${HELD} ms): nothing was checked`;
    if (!before.date || !before.text.includes(before.date)) {
      return `  before the program the typed form holds ${JSON.stringify(before.date)} and the result ${JSON.stringify(before.text.slice(0, 80))}`;
    }
    if (before.copyDisabled !== true) return '  before the program the result\'s Copy button is not there, or not disabled';
    await page.waitForFunction(() => window.kovraFormReady, { timeout: 20000 });
    const taken = await page.evaluate(() => {
      const result = document.getElementById('typed-result');
      return {
        same: result.firstChild === window.firstPaintNode,
        text: result.textContent,
        copyDisabled: result.querySelector('button.copy').disabled,
        address: location.search,
      };
    });
    if (!taken.same) return '  the form replaced the example\'s answer when its program came (the live region reads it again)';
    if (taken.text !== before.text) return `  the form changed the example's answer when its program came:\n    ${JSON.stringify(taken.text)}`;
    if (taken.copyDisabled) return '  the Copy button stays disabled after the program came';
    if (taken.address) return `  taking over the example wrote an address: ${taken.address}`;
    await page.click('#typed-form button[type=submit]');
    await page.waitForFunction(() => document.querySelector('#typed-result table'), { timeout: 5000 });
    const converted = await page.evaluate(() => ({
      text: document.getElementById('typed-result').textContent,
      calendar: document.getElementById('typed-calendar').value,
    }));
    if (converted.calendar !== before.calendar) return `  the calendar ${before.calendar} became ${converted.calendar}`;
    if (converted.text !== before.text) {
      const at = [...converted.text].findIndex((c, i) => c !== [...before.text][i]);
      return `  Convert gives another text than the page opened with, from character ${at}:\n`
        + `    built: ${JSON.stringify(before.text.slice(Math.max(0, at - 40), at + 60))}\n`
        + `    form:  ${JSON.stringify(converted.text.slice(Math.max(0, at - 40), at + 60))}`;
    }
    return null;
  } finally {
    await page.close();
  }
}

async function checkTypedAddress(browser, site, kovra, stray) {
  const date = '139 7 20';
  const { julianDayNumber } = JSON.parse(execFileSync(kovra, ['egyptian', '--julian', '--format=json', '--', '139', '7', '20'],
    { encoding: 'utf8' }));
  const page = await openSite(browser, site, stray, {
    query: `?form=typed&calendar=julian&date=${encodeURIComponent(date)}`,
    hold: (file) => (file === 'kovra-wasm.js' ? HELD : 0),
  });
  try {
    const before = await page.evaluate(() => {
      const result = document.getElementById('typed-result');
      return { ready: Boolean(window.kovraFormReady), shown: result.textContent && getComputedStyle(result).visibility !== 'hidden' };
    });
    if (before.ready) return `  the form's program came before the page was looked at (held ${HELD} ms): nothing was checked`;
    if (before.shown) return '  the example\'s answer shows on a page opened at a typed date\'s address';
    await page.waitForFunction(() => window.kovraFormReady && document.querySelector('#typed-result table'), { timeout: 20000 });
    const days = await page.evaluate(() => [...document.querySelectorAll('#typed-result table.calendars')].map((t) => t.dataset.jdn));
    if (days.join() !== String(julianDayNumber)) return `  the page shows the days ${days.join(', ')}, not ${julianDayNumber}`;
    return null;
  } finally {
    await page.close();
  }
}

// Keys typed before the dialogue's program has come: a wrong month cleared
// with Esc, a day corrected with Backspace, then to the end of the session.
const EARLY_KEYS = [
  { type: '99' }, { key: 'Escape', tmux: 'Escape' }, { type: '1' }, { key: 'Enter', tmux: 'Enter' },
  { type: '30' }, { key: 'Backspace', tmux: 'BSpace' }, { key: 'Backspace', tmux: 'BSpace' }, { type: '1' },
  { key: 'Enter', tmux: 'Enter' }, { type: '0' }, { key: 'Enter', tmux: 'Enter' },
  { type: '139' }, { key: 'Enter', tmux: 'Enter' }, { type: 'n' }, { key: 'Enter', tmux: 'Enter' },
];

async function checkDialogue(browser, site, stray, reference) {
  const problems = [];
  const page = await openSite(browser, site, stray, { hold: (file) => (file === 'kovra-dialogue-wasm.js' ? HELD : 0) });
  try {
    const first = await reference.start();
    const shown = await page.evaluate(() => {
      document.getElementById('dialogue').scrollIntoView({ block: 'start' });
      const screen = document.querySelector('#terminal .screen-first');
      return screen ? screen.textContent : null;
    });
    if (shown === null) return [['the dialogue\'s first screen is in the page before its program', '  no first screen']];
    problems.push(['the dialogue\'s first screen is in the page before its program, as the program writes it',
      difference(first, rowsOf(shown))]);
    await page.click('#terminal');
    for (const step of EARLY_KEYS) {
      if (step.type) await page.keyboard.type(step.type);
      else await page.keyboard.press(step.key);
    }
    const kept = await page.evaluate(() => ({ kept: window.kovraKeysKept(), ready: window.kovraReady() }));
    let expected = first;
    for (const step of EARLY_KEYS) expected = await (step.type ? reference.type(step.type) : reference.press(step.tmux));
    let problem = null;
    if (kept.ready || kept.kept === 0) {
      problem = `  the dialogue's program came before the keys were typed (held ${HELD} ms): nothing was checked`;
    } else {
      await page.waitForFunction(() => window.kovraEnded(), { timeout: 20000 });
      problem = difference(expected, await page.evaluate(() => window.kovraScreen()));
      if (!problem && !reference.ended()) problem = '  the console program goes on, the page ended';
      if (!problem && await page.evaluate(() => document.querySelector('#terminal .screen-first') !== null)) {
        problem = '  the first screen stays beside the terminal';
      }
    }
    problems.push(['keys typed before the dialogue runs reach it in order, as in a terminal', problem]);
    return problems;
  } finally {
    await page.close();
  }
}

export async function checkFirstPaint(browser, site, kovra, stray, reference) {
  return [
    ['the page opens with the typed form\'s example and its answer, which the form takes over and gives again',
      await checkExample(browser, site, stray)],
    ['a typed date\'s address shows its answer, not the example\'s', await checkTypedAddress(browser, site, kovra, stray)],
    ...await checkDialogue(browser, site, stray, reference),
  ];
}
