// The page as people use it: the keyboard path out of the terminal, the live
// region, an accessibility scan in light and dark, phone and tablet widths,
// copying, a slow and a missing program, addresses of conversions, the batch
// against the native program, and the one source of the month names.
// Each check returns [name, problem or null] pairs.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { createRequire } from 'node:module';

import { openSite, PageTerminal } from './page_driver.mjs';

const require = createRequire(import.meta.url);
const FIRST_QUESTION = 'Enter Egyptian Civil month number (1-13):';
const ready = (page) => page.waitForFunction(() => window.kovraFormReady && window.kovraReady(), { timeout: 20000 });

function native(kovra, args, input) {
  try {
    const out = execFileSync(kovra, args, { input: input || '', stdio: ['pipe', 'pipe', 'pipe'] });
    return { status: 0, out };
  } catch (error) {
    return { status: error.status, out: error.stdout };
  }
}

// The answers that bring the dialogue to its report and the question after it.
async function answerToReport(web) {
  for (const line of ['1', '1', '0', '139']) {
    await web.type(line);
    await web.press('Enter');
  }
}

export async function checkKeyboard(browser, site, stray) {
  const results = [];
  const page = await openSite(browser, site, stray);
  const web = new PageTerminal(page);
  await web.settle();
  const inTerminal = () => page.evaluate(() => document.getElementById('terminal').contains(document.activeElement));
  const leave = await page.evaluate(() => window.kovraLeaveKey());
  const stated = await page.evaluate(() => document.getElementById('terminal-keys').textContent);
  let problem = stated.includes(leave) ? null : `  the page does not state the key ${leave}: ${stated}`;
  if (!problem) {
    await web.focus();
    await page.keyboard.press('Tab');
    if (!(await inTerminal())) problem = '  Tab left the terminal (it is a key of the dialogue)';
  }
  if (!problem) {
    await page.keyboard.press(leave);
    const where = await page.evaluate(() => {
      const el = document.activeElement;
      const after = document.getElementById('terminal').compareDocumentPosition(el) & Node.DOCUMENT_POSITION_FOLLOWING;
      return { inside: document.getElementById('terminal').contains(el), after: Boolean(after), tag: el.tagName };
    });
    if (where.inside || !where.after) problem = `  ${leave} left the focus at ${JSON.stringify(where)}`;
  }
  if (!problem) {
    await web.focus();
    await page.keyboard.down('Shift');
    await page.keyboard.press(leave);
    await page.keyboard.up('Shift');
    const before = await page.evaluate(() => document.getElementById('terminal')
      .compareDocumentPosition(document.activeElement) & Node.DOCUMENT_POSITION_PRECEDING);
    if (!before) problem = `  Shift+${leave} did not move the focus to a control before the terminal`;
  }
  results.push([`keyboard: ${leave} leaves the terminal, Shift+${leave} goes back, Tab stays a key of the dialogue`, problem]);
  await page.close();

  // The live region reads the first question, then the report and the question after it.
  const page2 = await openSite(browser, site, stray);
  const web2 = new PageTerminal(page2);
  await web2.settle();
  const speech = () => page2.evaluate(() => document.getElementById('terminal-speech').textContent);
  const first = await speech();
  problem = first.includes(FIRST_QUESTION) ? null : `  the first question is not read out: ${JSON.stringify(first)}`;
  if (!problem) {
    await web2.focus();
    await answerToReport(web2);
    const screen = (await web2.screen()).map((row) => row.trim()).filter((row) => /[0-9A-Za-z]/.test(row));
    const said = await speech();
    // Every row of words on the screen after the last answer, up to the
    // question, is in what was read out last: the report and the question.
    const reportRows = screen.slice(screen.findLastIndex((row) => row.endsWith(': 139')) + 1);
    const unheard = reportRows.filter((row) => !said.includes(row));
    if (!reportRows.length || unheard.length) problem = `  not read out: ${JSON.stringify(unheard)}\n  said: ${JSON.stringify(said)}`;
  }
  if (!problem) {
    const live = await page2.evaluate(() => ['convert-result', 'egyptian-result', 'terminal-speech']
      .filter((id) => document.getElementById(id).getAttribute('aria-live') !== 'polite'));
    if (live.length) problem = `  no live region: ${live.join(', ')}`;
  }
  results.push(['screen reader: the live region reads each question and the report, and the results', problem]);
  await page2.close();
  return results;
}

// Ctrl-C with a selection copies it (and the program goes on); the Copy
// button of a result copies its lines. The clipboard is read in the page.
export async function checkCopy(browser, site, stray) {
  const results = [];
  const page = await openSite(browser, site, stray);
  await browser.defaultBrowserContext().overridePermissions(new URL(page.url()).origin === 'null' ? 'file://' : page.url(),
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']).catch(() => {});
  // The clipboard as the page's scripts see it: writes are kept for reading back.
  await page.evaluate(() => {
    window.kovraClipboard = [];
    navigator.clipboard.writeText = async (text) => { window.kovraClipboard.push(text); };
  });
  const web = new PageTerminal(page);
  await web.settle();
  await web.focus();
  const box = await (await page.$('#terminal .xterm-screen')).boundingBox();
  const rowHeight = box.height / 25;
  // The second row of the instruction screen, dragged across from its left edge.
  await page.mouse.move(box.x + 2, box.y + rowHeight * 1.5);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width - 2, box.y + rowHeight * 1.5, { steps: 5 });
  await page.mouse.up();
  const rowText = (await web.screen())[1].trim();
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  const copied = await page.evaluate(() => window.kovraClipboard.join(''));
  let problem = null;
  if (!rowText || copied.trim() !== rowText) problem = `  copied ${JSON.stringify(copied)}, the row reads ${JSON.stringify(rowText)}`;
  else if (await web.ended()) problem = '  Ctrl-C with a selection ended the program';
  else {
    await web.type('1');
    await web.press('Enter');
    if (!(await web.screen()).some((row) => row.startsWith('Enter Egyptian Civil day:'))) problem = '  the dialogue did not go on after the copy';
  }
  results.push(['keys: Ctrl-C with a selection copies it, and the program goes on', problem]);

  await ready(page);
  await page.select('#convert-month', '1');
  await page.type('#convert-day', '1');
  await page.type('#convert-year', '139');
  await page.click('#convert-form button[type=submit]');
  await page.waitForSelector('#convert-result button.copy');
  await page.click('#convert-result button.copy');
  const copiedResult = await page.evaluate(() => window.kovraClipboard[window.kovraClipboard.length - 1]);
  const julian = await page.$eval('#convert-result dd[data-field=julian]', (dd) => dd.textContent);
  problem = copiedResult && copiedResult.includes(`Julian date: ${julian}`) && copiedResult.includes('?form=convert&')
    ? null : `  copied ${JSON.stringify(copiedResult)}`;
  results.push(['form: Copy puts the result and its address on the clipboard', problem]);
  await page.close();
  return results;
}

// A program that comes late: the form says so and waits, keeps what is typed
// (Enter reloads nothing), and then fills its month lists and converts. A
// program that cannot start: a message says so.
export async function checkStart(browser, site, stray) {
  const results = [];
  let during = null;
  const page = await openSite(browser, site, stray, {
    hold: (file) => (file === 'kovra-wasm.js' ? 2000 : undefined),
    whileLoading: async (p) => {
      await p.waitForSelector('#convert-day');
      await p.type('#convert-day', '16');
      await p.type('#convert-year', '140');
      await p.keyboard.press('Enter');
      await new Promise((resolve) => setTimeout(resolve, 300));
      during = await p.evaluate(() => ({
        status: document.getElementById('program-status').textContent,
        visible: !document.getElementById('program-status').hidden,
        disabled: document.querySelector('#convert-form button[type=submit]').disabled,
        search: location.search,
        day: document.getElementById('convert-day').value,
      }));
    },
  });
  let problem = null;
  if (!during.visible || !during.status.startsWith('Loading the program')) problem = `  no visible wait: ${JSON.stringify(during)}`;
  else if (!during.disabled || during.search || during.day !== '16') problem = `  the form did not wait: ${JSON.stringify(during)}`;
  else {
    await ready(page);
    const after = await page.evaluate(() => ({
      months: document.getElementById('convert-month').options.length,
      julianMonths: document.getElementById('egyptian-month').options.length,
      statusHidden: document.getElementById('program-status').hidden,
      day: document.getElementById('convert-day').value,
    }));
    if (after.months !== 13 || after.julianMonths !== 12 || !after.statusHidden || after.day !== '16') {
      problem = `  after loading: ${JSON.stringify(after)}`;
    } else {
      await page.select('#convert-month', '6');
      await page.click('#convert-form button[type=submit]');
      await page.waitForSelector('#convert-result dl');
      const dates = await page.$$eval('#convert-result dd[data-field=julian]', (dds) => dds.map((dd) => dd.textContent));
      if (dates.length !== 2) problem = `  6 16 140 A.D. gave ${JSON.stringify(dates)}`;
    }
  }
  results.push(['start: a slow program keeps the form waiting, visibly, with nothing typed lost', problem]);
  await page.close();

  const failures = {
    'a missing kovra-wasm.js': { hold: (file) => (file === 'kovra-wasm.js' ? 'missing' : undefined) },
    'no DecompressionStream': { beforeLoad: (p) => p.evaluateOnNewDocument(() => { delete window.DecompressionStream; }) },
  };
  for (const [name, options] of Object.entries(failures)) {
    const ownStray = [];
    const broken = await openSite(browser, site, ownStray, options);
    await broken.waitForFunction(() => window.kovraStartFailed, { timeout: 10000 }).catch(() => {});
    const shown = await broken.evaluate(() => {
      const status = document.getElementById('program-status');
      return { text: status.textContent, visible: !status.hidden && status.getClientRects().length > 0 };
    });
    results.push([`start: ${name} is said on the page`,
      shown.visible && shown.text.startsWith('The program cannot start') ? null : `  ${JSON.stringify(shown)}`]);
    await broken.close();
  }
  const html = readFileSync(join(site, 'index.html'), 'utf8');
  const head = ['<noscript>', '<meta name="description"', '<link rel="icon" href="data:'].filter((tag) => !html.includes(tag));
  results.push(['start: noscript text, description and icon in the page', head.length ? `  missing ${head.join(', ')}` : null]);
  return results;
}

// The page passes axe's scan with no serious or critical violation, light and dark.
export async function checkAccessibility(browser, site, stray) {
  const results = [];
  const axe = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  for (const scheme of ['light', 'dark']) {
    const page = await openSite(browser, site, stray, {
      beforeLoad: (p) => p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]),
    });
    await ready(page);
    // With a result, an error and a batch table on the page.
    await page.type('#convert-day', '1');
    await page.type('#convert-year', '139');
    await page.click('#convert-form button[type=submit]');
    await page.click('#egyptian-form button[type=submit]');
    await page.type('#batch-lines', '1 1 139\n14 1 139\n');
    await page.click('#batch-form button[type=submit]');
    await page.waitForSelector('#batch-result table');
    await page.evaluate(axe);
    const violations = await page.evaluate(async () => {
      const found = await window.axe.run(document, { resultTypes: ['violations'] });
      return found.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => `${v.impact} ${v.id}: ${v.nodes.slice(0, 3).map((n) => `${n.target.join(' ')} (${n.failureSummary})`).join('; ')}`);
    });
    results.push([`accessibility: axe finds no serious or critical violation (${scheme})`,
      violations.length ? violations.map((v) => `  ${v}`).join('\n') : null]);
    await page.close();
  }
  return results;
}

// At phone and tablet widths: no horizontal scrolling, the form first, and
// the cursor and the report's last character inside the terminal's frame.
export async function checkLayouts(browser, site, stray) {
  const results = [];
  for (const width of [390, 768]) {
    const page = await openSite(browser, site, stray, { width, height: 844 });
    const web = new PageTerminal(page);
    await web.settle();
    await web.focus();
    await answerToReport(web);
    const got = await page.evaluate(() => {
      const frame = document.querySelector('.terminal-frame').getBoundingClientRect();
      const view = document.documentElement.clientWidth;
      // The right edge of the last character of each row on the screen.
      let lastRight = 0;
      let rowsWithText = 0;
      for (const row of document.querySelectorAll('#terminal .xterm-rows > div')) {
        const walker = document.createTreeWalker(row, NodeFilter.SHOW_TEXT);
        let lastNode = null;
        let lastIndex = -1;
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          const i = node.textContent.search(/\S\s*$/);
          if (i >= 0) { lastNode = node; lastIndex = i; }
        }
        if (!lastNode) continue;
        rowsWithText += 1;
        const range = document.createRange();
        range.setStart(lastNode, lastIndex);
        range.setEnd(lastNode, lastIndex + 1);
        lastRight = Math.max(lastRight, range.getBoundingClientRect().right);
      }
      const cursor = document.querySelector('#terminal .xterm-cursor');
      const cursorBox = cursor ? cursor.getBoundingClientRect() : null;
      const cut = [...document.querySelectorAll('main > section, .card, .masthead, footer')]
        .filter((el) => el.getBoundingClientRect().right > view + 0.5).map((el) => el.id || el.className);
      return {
        view,
        scrollWidth: document.documentElement.scrollWidth,
        frameRight: frame.right,
        lastRight,
        rowsWithText,
        cursorRight: cursorBox ? cursorBox.right : null,
        cursorBottom: cursorBox ? cursorBox.bottom : null,
        frameBottom: frame.bottom,
        formFirst: document.getElementById('form').getBoundingClientRect().top
          < document.getElementById('dialogue').getBoundingClientRect().top,
        cut,
      };
    });
    const problems = [];
    if (got.scrollWidth > got.view) problems.push(`a horizontal scrollbar: ${got.scrollWidth} > ${got.view}`);
    if (got.cut.length) problems.push(`cut off at the right: ${got.cut.join(', ')}`);
    if (!got.formFirst) problems.push('the form is not first');
    if (got.cursorRight === null) problems.push('no cursor');
    else if (got.cursorRight > Math.min(got.frameRight, got.view) || got.cursorBottom > got.frameBottom) {
      problems.push(`the cursor at x = ${got.cursorRight.toFixed(0)} in a frame to ${got.frameRight.toFixed(0)}`);
    }
    if (got.rowsWithText < 10 || got.lastRight > Math.min(got.frameRight, got.view)) {
      problems.push(`the report reaches x = ${got.lastRight.toFixed(0)} in a frame to ${got.frameRight.toFixed(0)}`);
    }
    results.push([`layout at ${width} px: nothing cut off, the form first, the cursor and the whole report in sight`,
      problems.length ? problems.map((p) => `  ${p}`).join('\n') : null]);
    await page.close();
  }
  return results;
}

// A conversion's address: Convert writes it, and a page opened with it shows
// the same result; an edited field clears the result; the Egyptian date asked
// is restated.
export async function checkAddresses(browser, site, kovra, stray) {
  const results = [];
  const page = await openSite(browser, site, stray);
  await ready(page);
  await page.click('#egyptian-form input[value="gregorian"]');
  await page.type('#egyptian-year', '44');
  await page.select('#egyptian-era', 'BC');
  await page.select('#egyptian-month', '3');
  await page.type('#egyptian-day', '15');
  await page.click('#egyptian-form button[type=submit]');
  await page.waitForSelector('#egyptian-result dl');
  const shown = await page.$eval('#egyptian-result dl', (dl) => dl.textContent);
  const address = page.url();
  const opened = await openSite(browser, site, stray, { query: new URL(address).search });
  await ready(opened);
  await opened.waitForSelector('#egyptian-result dl');
  const reopened = await opened.$eval('#egyptian-result dl', (dl) => dl.textContent);
  const want = JSON.parse(native(kovra, ['egyptian', '--gregorian', '--format=json', '44 B.C.', '3', '15']).out);
  const egyptian = await opened.$eval('#egyptian-result dd[data-field=egyptian]', (dd) => dd.textContent);
  let problem = null;
  if (!address.includes('?form=egyptian&calendar=gregorian&year=44&era=BC&month=3&day=15')) problem = `  the address is ${address}`;
  else if (reopened !== shown) problem = `  opened: ${reopened}\n  shown:  ${shown}`;
  else if (egyptian !== `${want.egyptian.monthName}, day ${want.egyptian.day}, year ${want.egyptian.year} of Nabonassar`) {
    problem = `  opened ${egyptian} for kovra's ${JSON.stringify(want.egyptian)}`;
  }
  results.push(['address: a conversion written on Convert, opened again, shows its result', problem]);
  await opened.close();

  const convertPage = await openSite(browser, site, stray, { query: '?form=convert&month=2&day=10&year=747&era=BC' });
  await ready(convertPage);
  await convertPage.waitForSelector('#convert-result dl');
  const asked = await convertPage.$eval('#convert-result .asked', (p) => p.textContent);
  const answer = JSON.parse(native(kovra, ['convert', '--format=json', '2', '10', '747 B.C.']).out);
  const julian = await convertPage.$eval('#convert-result dd[data-field=julian]', (dd) => dd.textContent);
  const j = answer.dates[0].julian;
  const wantAsked = `${answer.egyptian.monthName}, day 10, in the Julian year 747 B.C.`;
  problem = asked === wantAsked && julian === `${j.monthName} ${j.day}, ${j.year} ${j.era}`
    ? null : `  asked ${JSON.stringify(asked)} (want ${JSON.stringify(wantAsked)}), Julian ${julian}`;
  results.push(['address: an Egyptian date opened from its address, restated above its result', problem]);
  await convertPage.type('#convert-day', '1');
  const left = await convertPage.$$eval('#convert-result > *', (els) => els.length);
  results.push(['form: an edited field clears the result', left ? `  ${left} elements of the result remain` : null]);
  await convertPage.close();
  await page.close();
  return results;
}

// Pasted lines and an opened file, run in the page; the downloads against
// `kovra ... --batch` of the native program, byte for byte.
export async function checkBatch(browser, site, kovra, stray) {
  const results = [];
  const cases = [
    { kind: 'convert', lines: '1 1 139\n6 16 140\n14 1 139\nThoth 1 4299BC\n13 5 2199\nnonsense\n', args: ['convert'] },
    { kind: 'julian', lines: '139 7 20\n139 2 30\n-747 2 26\n747BC 2 26\n2000 2 29\n', args: ['egyptian', '--julian'] },
    { kind: 'gregorian', lines: '1582 10 15\r\n2200 1 15\r\n4300BC 11 28', args: ['egyptian', '--gregorian'], file: true },
  ];
  const folder = mkdtempSync(join(tmpdir(), 'kovra-batch-'));
  const page = await openSite(browser, site, stray);
  try {
    await ready(page);
    for (const c of cases) {
      await page.click(`#batch-form input[value="${c.kind}"]`);
      if (c.file) {
        const file = join(folder, 'dates.txt');
        writeFileSync(file, c.lines);
        await page.evaluate(() => { document.getElementById('batch-lines').value = ''; });
        await (await page.$('#batch-file')).uploadFile(file);
      } else {
        await page.evaluate((text) => {
          const area = document.getElementById('batch-lines');
          area.value = text;
          area.dispatchEvent(new Event('input', { bubbles: true }));
        }, c.lines);
      }
      const before = await page.evaluate(() => window.kovraBatchDone || 0);
      await page.click('#batch-form button[type=submit]');
      await page.waitForFunction((n) => (window.kovraBatchDone || 0) > n, { timeout: 20000 }, before);
      const downloads = await page.evaluate(async () => Promise.all([...document.querySelectorAll('#batch-result a.download')]
        .map(async (a) => ({ name: a.download, bytes: [...new Uint8Array(await (await fetch(a.href)).arrayBuffer())] }))));
      const rows = await page.$$eval('#batch-result tbody tr', (trs) => trs.length);
      for (const format of ['csv', 'json']) {
        const want = native(kovra, [...c.args, '--batch', `--format=${format}`], c.lines);
        const got = downloads.find((d) => d.name.endsWith(`.${format}`));
        let problem = null;
        if (!got) problem = '  no download';
        else if (Buffer.compare(Buffer.from(got.bytes), want.out) !== 0) {
          problem = `  kovra: ${JSON.stringify(want.out.toString())}\n  page:  ${JSON.stringify(Buffer.from(got.bytes).toString())}`;
        } else if (format === 'csv' && rows !== want.out.toString().split('\n').length - 2) {
          problem = `  the table has ${rows} rows`;
        }
        results.push([`batch: ${c.kind} ${c.file ? 'from a file' : 'pasted'}, the ${format.toUpperCase()} download is kovra's own`, problem]);
      }
    }
  } finally {
    await page.close();
    rmSync(folder, { recursive: true, force: true });
  }
  return results;
}

// The page holds no copy of the month names: they come from the program's
// tables (calendar/month_names.hpp). A file of the page's sources (web/page,
// copied into the site as they are, and web/src) that names an Egyptian month of the table, or three or more
// Julian months, holds a second copy.
export function checkOneSourceOfNames(root) {
  const header = readFileSync(join(root, 'calendar/month_names.hpp'), 'utf8');
  const table = (name) => {
    const body = header.slice(header.indexOf(name)).split('};')[0];
    return [...body.matchAll(/"([^"]+)"/g)].map((m) => m[1]);
  };
  const egyptian = table('egyptianMonthName');
  const julian = table('julianMonthName');
  // The Greek names in the table's brackets name a month alone too; Thoth is
  // also the day the year begins on, and may be named in prose.
  const greek = egyptian.map((name) => (name.match(/\(([^)]+)\)/) || [])[1]).filter((n) => n && n !== 'Thoth');
  const files = [];
  const walk = (dir) => {
    for (const entry of readdirSync(dir)) {
      const path = join(dir, entry);
      if (entry === 'node_modules') continue;
      if (statSync(path).isDirectory()) walk(path);
      else if (/\.(js|mjs|html|css|cpp|hpp|txt|json)$/.test(entry) && !entry.startsWith('package-lock')) files.push(path);
    }
  };
  walk(join(root, 'web/page'));
  walk(join(root, 'web/src'));
  const copies = [];
  for (const path of files) {
    const text = readFileSync(path, 'latin1');
    const found = [...egyptian, ...greek].filter((name) => text.includes(name));
    const months = julian.filter((name) => new RegExp(`\\b${name}\\b`).test(text));
    if (found.length || months.length >= 3) copies.push(`  ${relative(root, path)}: ${[...found, ...months].join(', ')}`);
  }
  const problem = egyptian.length !== 13 || julian.length !== 12
    ? `  the tables were not read from calendar/month_names.hpp (${egyptian.length}, ${julian.length})`
    : (copies.length ? copies.join('\n') : null);
  return [['names: the page takes the month names from the program, and holds no copy of its own', problem]];
}

// Screenshots for a person to look at: four widths, light and dark.
export async function takeScreenshots(browser, site, shots, stray) {
  for (const width of [390, 768, 1280, 1920]) {
    for (const scheme of ['light', 'dark']) {
      const page = await openSite(browser, site, stray, {
        width, height: 900, query: '?form=convert&month=1&day=1&year=139&era=AD',
        beforeLoad: (p) => p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]),
      });
      const web = new PageTerminal(page);
      await web.settle();
      await ready(page);
      await web.focus();
      await answerToReport(web);
      await page.screenshot({ path: join(shots, `page-${width}-${scheme}.png`), fullPage: true });
      await page.close();
    }
  }
}
