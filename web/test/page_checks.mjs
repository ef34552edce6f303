// The page as people use it: the keyboard path out of the terminal, the live
// region, an accessibility scan in light and dark, phone and tablet widths,
// copying, a slow and a missing program, addresses of conversions, the batch
// against the native program, and the one source of the month names.
// Each check returns [name, problem or null] pairs.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync, writeFileSync, appendFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { createRequire } from 'node:module';

import { openSite, PageTerminal } from './page_driver.mjs';
import { UTF8 } from './form_check.mjs';

const require = createRequire(import.meta.url);
const FIRST_QUESTION = 'Enter Egyptian Civil month number (1-13):';
// The form's program runs, and the chart, whose table a worker makes a moment later, is drawn.
const ready = (page) => page.waitForFunction(() => window.kovraFormReady && document.querySelector('#thoth[data-ready]'),
  { timeout: 20000 });

function native(kovra, args, input) {
  try {
    const out = execFileSync(kovra, args, { input: input || '', env: UTF8, stdio: ['pipe', 'pipe', 'pipe'], maxBuffer: 1 << 30 });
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

  // The live region says nothing while the user is elsewhere on the page; on
  // entering the terminal it reads the first question once, then the report
  // and the question after it.
  const page2 = await openSite(browser, site, stray, {
    beforeLoad: (p) => p.evaluateOnNewDocument(() => {
      window.kovraSaid = [];
      document.addEventListener('DOMContentLoaded', () => {
        const region = document.getElementById('terminal-speech');
        new MutationObserver(() => { window.kovraSaid.push(region.textContent); })
          .observe(region, { childList: true, characterData: true, subtree: true });
      });
    }),
  });
  const web2 = new PageTerminal(page2);
  await ready(page2);
  await page2.type('#convert-day', '1');
  await web2.settle();
  const said = () => page2.evaluate(() => window.kovraSaid);
  const speech = () => page2.evaluate(() => document.getElementById('terminal-speech').textContent);
  const outside = await said();
  problem = outside.length ? `  read out while the user was in the form: ${JSON.stringify(outside)}` : null;
  if (!problem) {
    await web2.focus();
    const entered = await said();
    if (entered.length !== 1 || !entered[0].includes(FIRST_QUESTION)) {
      problem = `  on entering the terminal: ${JSON.stringify(entered)}`;
    } else {
      await page2.keyboard.press(await page2.evaluate(() => window.kovraLeaveKey()));
      await web2.focus();
      const again = await said();
      if (again.length !== 1) problem = `  entering again read it again: ${JSON.stringify(again.slice(1))}`;
    }
  }
  if (!problem) {
    await answerToReport(web2);
    const screen = (await web2.screen()).map((row) => row.trim()).filter((row) => /[0-9A-Za-z]/.test(row));
    const last = await speech();
    // Every row of words on the screen after the last answer, up to the
    // question, is in what was read out last: the report and the question.
    const reportRows = screen.slice(screen.findLastIndex((row) => row.endsWith(': 139')) + 1);
    const unheard = reportRows.filter((row) => !last.includes(row));
    if (!reportRows.length || unheard.length) problem = `  not read out: ${JSON.stringify(unheard)}\n  said: ${JSON.stringify(last)}`;
  }
  if (!problem) {
    const live = await page2.evaluate(() => ['convert-result', 'egyptian-result', 'terminal-speech']
      .filter((id) => document.getElementById(id).getAttribute('aria-live') !== 'polite'));
    if (live.length) problem = `  no live region: ${live.join(', ')}`;
  }
  results.push(['screen reader: the live region reads the dialogue only with the focus in the terminal, '
    + 'each question and the report, and the results', problem]);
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

  // Where the clipboard is refused, the lines are shown selected, to copy by hand.
  await page.evaluate(() => {
    navigator.clipboard.writeText = async () => { throw new DOMException('Write permission denied.', 'NotAllowedError'); };
  });
  await page.click('#convert-result button.copy');
  await page.waitForSelector('#convert-result textarea.copy-text').catch(() => {});
  const byHand = await page.evaluate(() => {
    const box = document.querySelector('#convert-result textarea.copy-text');
    const note = document.querySelector('#convert-result .copy-note');
    return {
      button: document.querySelector('#convert-result button.copy').textContent,
      focused: Boolean(box) && document.activeElement === box,
      selected: box ? box.value.slice(box.selectionStart, box.selectionEnd) : null,
      note: note && note.getClientRects().length ? note.textContent : null,
    };
  });
  problem = byHand.focused && byHand.selected === copiedResult && /selected/.test(byHand.note || '')
    && byHand.button !== 'Copy failed' ? null : `  ${JSON.stringify(byHand)}`;
  results.push(['form: where the clipboard is refused, Copy selects the lines for copying by hand, and says so', problem]);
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
  // Without scripts: the notice alone, with no wait for a program and no empty list.
  const noScript = await openSite(browser, site, stray, { beforeLoad: (p) => p.setJavaScriptEnabled(false) });
  const seen = await noScript.evaluate(() => {
    const visible = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
    return {
      notice: [...document.querySelectorAll('.fatal')].filter(visible).map((el) => el.textContent.trim()),
      status: visible(document.getElementById('program-status')),
      emptyLists: [...document.querySelectorAll('select')].filter((el) => visible(el) && !el.options.length).map((el) => el.id),
      disabled: [...document.querySelectorAll('button:disabled')].filter(visible).length,
    };
  });
  results.push(['start: without JavaScript the page shows its notice, and no wait or empty list',
    seen.notice.length === 1 && !seen.status && !seen.emptyLists.length && !seen.disabled ? null : `  ${JSON.stringify(seen)}`]);
  await noScript.close();

  // Without xterm.js: the terminal's place says so, and the form works.
  const ownStray = [];
  const noTerminal = await openSite(browser, site, ownStray, { hold: (file) => (file === 'xterm.js' ? 'missing' : undefined) });
  await noTerminal.waitForFunction(() => window.kovraFormReady, { timeout: 20000 }).catch(() => {});
  await noTerminal.evaluate(() => document.getElementById('dialogue').scrollIntoView());
  await noTerminal.waitForFunction(() => window.kovraTerminalMissing, { timeout: 10000 }).catch(() => {});
  let said = await noTerminal.evaluate(() => {
    const frame = document.querySelector('#dialogue .terminal-frame');
    return frame && frame.getClientRects().length ? frame.textContent.trim() : '';
  });
  problem = /terminal cannot start/.test(said) && /xterm\.js/.test(said) ? null : `  the terminal's place says ${JSON.stringify(said)}`;
  if (!problem) {
    await noTerminal.type('#convert-day', '1');
    await noTerminal.type('#convert-year', '139');
    await noTerminal.click('#convert-form button[type=submit]');
    said = await noTerminal.waitForSelector('#convert-result dd[data-field=julian]', { timeout: 5000 })
      .then((dd) => dd.evaluate((el) => el.textContent), () => null);
    if (!said) problem = '  the form converts nothing';
    else if (ownStray.length) problem = ownStray.map((e) => `  ${e}`).join('\n');
  }
  results.push(['start: a missing xterm.js is said where the terminal stands, and the form works', problem]);
  await noTerminal.close();

  // The first screen asks for the form's program alone: the dialogue's
  // program and xterm.js come when the terminal is reached, each once.
  const asked = [];
  const firstScreen = await openSite(browser, site, stray, { hold: (file) => { asked.push(file); } });
  await ready(firstScreen);
  const beforeTerminal = [...asked];
  await firstScreen.evaluate(() => document.getElementById('dialogue').scrollIntoView());
  await firstScreen.waitForFunction(() => window.kovraReady(), { timeout: 20000 });
  const terminalFiles = ['kovra-dialogue-wasm.js', 'kovra-dialogue.js', 'xterm.js', 'xterm.css'];
  const count = (list, file) => list.filter((f) => f === file).length;
  problem = [
    ...terminalFiles.filter((file) => beforeTerminal.includes(file)).map((file) => `  ${file} before the terminal was reached`),
    ...['kovra-wasm.js', 'kovra.js', 'form.js'].filter((file) => count(beforeTerminal, file) !== 1)
      .map((file) => `  ${file} asked ${count(beforeTerminal, file)} times for the first screen`),
    ...terminalFiles.filter((file) => count(asked, file) !== 1).map((file) => `  ${file} asked ${count(asked, file)} times`),
  ].join('\n') || null;
  results.push(['start: the first screen fetches the form\'s program alone, the terminal\'s when it is reached', problem]);
  await firstScreen.close();

  const html = readFileSync(join(site, 'index.html'), 'utf8');
  const head = ['<noscript>', '<meta name="description"', '<link rel="icon" href="data:'].filter((tag) => !html.includes(tag));
  results.push(['start: noscript text, description and icon in the page', head.length ? `  missing ${head.join(', ')}` : null]);
  return results;
}

// The page passes axe's scan with no violation of any impact, light and dark.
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
    await page.select('#typed-calendar', 'alexandrian');
    await page.$eval('#typed-date', (input) => { input.value = ''; });  // the page opens with an example in it
    await page.type('#typed-date', 'Thoth 1 year 2 of Lucius Verus');
    await page.click('#typed-form button[type=submit]');
    await page.waitForSelector('#typed-result table.calendars');
    await page.type('#batch-lines', '1 1 139\n14 1 139\n');
    await page.$eval('#batch-form button[type=submit]', (button) => button.click());
    await page.waitForSelector('#batch-result table');
    // The terminal and the chart's readout in use too.
    await page.evaluate(() => document.getElementById('dialogue').scrollIntoView());
    await page.waitForFunction(() => window.kovraReady(), { timeout: 20000 });
    await page.evaluate(axe);
    const violations = await page.evaluate(async () => {
      const found = await window.axe.run(document, { resultTypes: ['violations'] });
      return found.violations.map((v) => `${v.impact} ${v.id}: ${v.nodes.slice(0, 3).map((n) => `${n.target.join(' ')} (${n.failureSummary})`).join('; ')}`);
    });
    results.push([`accessibility: axe finds no violation of any impact (${scheme})`,
      violations.length ? violations.map((v) => `  ${v}`).join('\n') : null]);
    if (scheme === 'light') {
      // Each form is named by its heading, so that its fields of the same
      // names ("Month", "Day", "Convert") are told apart.
      const named = [];
      for (const id of ['typed-form', 'convert-form', 'egyptian-form', 'batch-form']) {
        const node = await page.accessibility.snapshot({ root: await page.$(`#${id}`), interestingOnly: false });
        const heading = await page.$eval(`#${id}`, (form) => (form.querySelector('h3')
          || document.getElementById(form.closest('section').getAttribute('aria-labelledby'))).textContent.trim());
        if (!node || node.role !== 'form' || node.name !== heading) named.push(`  #${id}: ${node && node.role} named ${JSON.stringify(node && node.name)}, its heading ${JSON.stringify(heading)}`);
      }
      results.push(['accessibility: each form is named by its heading', named.length ? named.join('\n') : null]);
    }
    await page.close();
  }
  return results;
}

// What a page shows at one width: the smallest text in sight (in CSS px,
// the chart's scale counted), whether the page scrolls sideways, the
// chart's labels that cross another text or a line, the terminal's frame,
// cursor and rows, and the batch table's Error and Reign columns.
async function measureLayout(page) {
  return page.evaluate(() => {
    const view = document.documentElement.clientWidth;
    const hidden = (el) => !el.getClientRects().length || el.closest('.visually-hidden, details:not([open]) > :not(summary)')
      || getComputedStyle(el).visibility === 'hidden';
    let smallest = { size: Infinity, text: '' };
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const el = node.parentElement;
      if (!node.textContent.trim() || !el || hidden(el) || el.closest('noscript, style, script, textarea.xterm-helper-textarea')) continue;
      let size = parseFloat(getComputedStyle(el).fontSize);
      if (el instanceof SVGElement) size *= Math.hypot(el.getScreenCTM().a, el.getScreenCTM().b);
      if (size < smallest.size) smallest = { size, text: node.textContent.trim().slice(0, 30) };
    }
    // The chart: texts against each other, labels against the lines.
    const svg = document.querySelector('#thoth svg');
    const crossings = [];
    if (svg) {
      const texts = [...svg.querySelectorAll('text')].filter((t) => !t.closest('[hidden]') && t.textContent);
      const boxes = texts.map((t) => [t, t.getBoundingClientRect()]);
      const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      boxes.forEach(([t, a], i) => boxes.slice(i + 1).forEach(([u, b]) => {
        if (meet(a, b)) crossings.push(`${t.textContent} / ${u.textContent}`);
      }));
      const m = svg.getScreenCTM();
      const toScreen = (x, y) => [m.a * x + m.e, m.d * y + m.f];
      const points = [...svg.querySelectorAll('polyline.thoth')].flatMap((p) => p.getAttribute('points').split(' ')
        .map((xy) => toScreen(...xy.split(',').map(Number))));
      const lines = [...svg.querySelectorAll('line.return, line.anchor, line.marked')].filter((l) => !l.closest('[hidden]'))
        .map((l) => [...toScreen(Number(l.getAttribute('x1')), Number(l.getAttribute('y1'))),
          ...toScreen(Number(l.getAttribute('x2') || l.getAttribute('x1')), Number(l.getAttribute('y2')))]);
      for (const [t, b] of boxes.filter(([t]) => t.classList.contains('label'))) {
        if (points.some(([x, y]) => x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)) crossings.push(`${t.textContent} / the line of 1 Thoth`);
        for (const [x1, y1, x2, y2] of lines) {
          const crossed = x1 === x2 ? x1 >= b.left && x1 <= b.right && Math.min(y1, y2) <= b.bottom && Math.max(y1, y2) >= b.top
            : y1 >= b.top && y1 <= b.bottom && Math.min(x1, x2) <= b.right && Math.max(x1, x2) >= b.left;
          if (crossed) crossings.push(`${t.textContent} / a line at ${x1 === x2 ? `x ${x1.toFixed(0)}` : `y ${y1.toFixed(0)}`}`);
        }
      }
    }
    const frame = document.querySelector('.terminal-frame');
    const frameBox = frame.getBoundingClientRect();
    const cursor = document.querySelector('#terminal .xterm-cursor');
    const cursorBox = cursor ? cursor.getBoundingClientRect() : null;
    const wrap = document.querySelector('#batch-result .table-wrap');
    const column = (key) => {
      const th = document.querySelector(`#batch-result th.column-${key}`);
      return th ? th.getBoundingClientRect().right <= wrap.getBoundingClientRect().right + 1 : false;
    };
    return {
      view,
      scrollWidth: document.documentElement.scrollWidth,
      smallest,
      crossings,
      axisTitles: svg ? [...svg.querySelectorAll('text.title')].map((t) => t.textContent) : [],
      terminalFont: parseFloat(getComputedStyle(document.querySelector('#terminal .xterm-rows')).fontSize),
      frame: { left: frameBox.left, right: frameBox.right, scrolls: frame.scrollWidth > frame.clientWidth + 1 },
      cursor: cursorBox && { left: cursorBox.left, right: cursorBox.right },
      table: wrap ? { error: column('error'), reign: column('reign'), sideways: wrap.scrollWidth > wrap.clientWidth + 1 } : null,
      formFirst: document.getElementById('form').getBoundingClientRect().top
        < document.getElementById('dialogue').getBoundingClientRect().top,
    };
  });
}

// At every width, light and dark: text of 12 px or more, no sideways scroll
// of the page, the chart's labels clear of each other and of its lines, the
// terminal readable (sideways in its own frame where 80 columns do not fit,
// with the cursor in sight even at the end of a long answer), the batch's
// Error and Reign columns in sight. A screenshot of each for a person.
export async function checkLayouts(browser, site, stray, shots) {
  const results = [];
  for (const width of [360, 390, 768, 1280, 1920]) {
    for (const scheme of ['light', 'dark']) {
      const page = await openSite(browser, site, stray, {
        width, height: 900, query: '?form=convert&month=1&day=1&year=139&era=AD',
        beforeLoad: (p) => p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]),
      });
      const web = new PageTerminal(page);
      await web.settle();
      await ready(page);
      await page.evaluate(() => {
        const area = document.getElementById('batch-lines');
        area.value = '1 1 9 Ptolemy III\n14 1 139\n1 1 139\n';
        area.dispatchEvent(new Event('input', { bubbles: true }));
        document.querySelector('#batch-form button[type=submit]').click();
      });
      await page.waitForSelector('#batch-result table');
      await web.focus();
      await answerToReport(web);
      const got = await measureLayout(page);
      // A long answer: the cursor goes on to the right, and the frame with it.
      await web.type('x'.repeat(70));
      const typing = await measureLayout(page);
      await page.screenshot({ path: join(shots, `page-${width}-${scheme}.png`), fullPage: true });
      await web.press('Escape');
      const problems = [];
      if (got.scrollWidth > got.view) problems.push(`the page scrolls sideways: ${got.scrollWidth} > ${got.view}`);
      if (got.smallest.size < 12) problems.push(`text of ${got.smallest.size.toFixed(1)} px: ${JSON.stringify(got.smallest.text)}`);
      if (got.terminalFont < 12) problems.push(`the terminal's font is ${got.terminalFont} px`);
      if (got.crossings.length) problems.push(`chart: ${got.crossings.join('; ')}`);
      if (JSON.stringify(got.axisTitles) !== JSON.stringify(['Julian year', 'Julian date of 1 Thoth'])) problems.push(`axis titles ${JSON.stringify(got.axisTitles)}`);
      if (!got.table || !got.table.error || !got.table.reign || got.table.sideways) problems.push(`the batch table: ${JSON.stringify(got.table)}`);
      if (!got.formFirst) problems.push('the form is not first');
      for (const [when, m] of [['after the report', got], ['after a long answer', typing]]) {
        if (!m.cursor || m.cursor.left < m.frame.left || m.cursor.right > Math.min(m.frame.right, m.view)) {
          problems.push(`${when}: the cursor at ${JSON.stringify(m.cursor)} in a frame ${JSON.stringify(m.frame)}`);
        }
      }
      if (width <= 390 && !got.frame.scrolls) problems.push('the terminal does not scroll in its frame');
      results.push([`layout at ${width} px (${scheme}): text of ${got.smallest.size.toFixed(1)} px or more (terminal ${got.terminalFont} px), `
        + 'no sideways page, the chart\'s labels clear, the cursor in sight, the Error and Reign in sight',
      problems.length ? problems.map((p) => `  ${p}`).join('\n') : null]);
      await page.close();
    }
  }

  // A message quoting a long word breaks inside it, and the page keeps its width.
  const page = await openSite(browser, site, stray, { width: 390, height: 844 });
  await ready(page);
  const wide = [];
  for (const [form, year, era] of [['convert', '9'.repeat(120), 'AD'], ['convert', `${'9'.repeat(120)}x`, 'AD'],
    ['convert', '9'.repeat(120), 'astronomical'], ['egyptian', '9'.repeat(120), 'BC']]) {
    await page.evaluate((id, text) => {
      document.getElementById(`${id}-year`).value = text;
      document.getElementById(`${id}-day`).value = '1';
    }, form, year);
    await page.select(`#${form}-era`, era);
    await page.click(`#${form}-form button[type=submit]`);
    await page.waitForSelector(`#${form}-year-error:not(:empty)`);
    const got = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
    if (got[0] > got[1]) wide.push(`  ${form} ${year.length} characters ${era}: the page is ${got[0]} px wide in ${got[1]}`);
  }
  results.push(['layout at 390 px: a message with a 120-digit year wraps inside the page', wide.length ? wide.join('\n') : null]);
  await page.close();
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
  if (!address.includes('?form=egyptian&calendar=gregorian&into=egyptian&year=44&era=BC&month=3&day=15')) problem = `  the address is ${address}`;
  else if (reopened !== shown) problem = `  opened: ${reopened}\n  shown:  ${shown}`;
  else if (egyptian !== `Egyptian year ${want.egyptian.year}, ${want.egyptian.monthName}, day ${want.egyptian.day}`) {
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

  // Addresses of the new fields: another calendar and its era, a reign, a day number.
  for (const [query, args, field] of [
    ['?form=convert&calendar=armenian&month=1&day=1&year=1470&era=Armenian',
      ['convert', '--calendar=armenian', '--format=json', '1', '1', '1470 Armenian'], (a) => a.dates[0].julianDayNumber],
    ['?form=convert&calendar=egyptian&month=1&day=1&year=9&era=reign&reign=Ptolemy+III+Euergetes',
      ['convert', '--format=json', '1', '1', '9 Ptolemy III Euergetes'], (a) => a.dates[0].julianDayNumber],
    ['?form=egyptian&calendar=jdn&into=alexandrian&date=1772028',
      ['egyptian', '--calendar=alexandrian', '--format=json', '--jdn', '1772028'], (a) => a.alexandrian.year],
    ['?form=convert&calendar=coptic&month=2&day=12&year=3&era=emperor&emperor=Hadrian',
      ['convert', '--calendar=coptic', '--format=json', '2', '12', 'year 3 of Hadrian'], (a) => a.dates[0].julianDayNumber],
    ['?form=convert&calendar=coptic&month=4&day=29&year=2025&era=Gregorian',
      ['convert', '--calendar=coptic', '--format=json', '4', '29', '2025 Gregorian'], (a) => a.dates[0].julianDayNumber],
    ['?form=convert&calendar=egyptian&month=1&day=29%2F30&year=139&era=AD',
      // The night's two days: the fields read last are the morning's.
      ['convert', '--format=json', '1', '29/30', '139'], (a) => a.dates[1].julianDayNumber],
  ]) {
    const opened2 = await openSite(browser, site, stray, { query });
    await ready(opened2);
    const id = query.includes('form=convert') ? 'convert' : 'egyptian';
    await opened2.waitForSelector(`#${id}-result dl`).catch(() => {});
    const shown2 = await opened2.$$eval(`#${id}-result dd`, (dds) => Object.fromEntries(dds.map((dd) => [dd.dataset.field, dd.textContent])));
    const want2 = String(field(JSON.parse(native(kovra, args).out)));
    const got2 = id === 'convert' ? shown2.julianDayNumber : (shown2.egyptian || '').match(/year (-?\d+)/)?.[1];
    results.push([`address: ${query} opens its result`, got2 === want2 ? null : `  shown ${JSON.stringify(shown2)}, kovra ${want2}`]);
    await opened2.close();
  }

  // A value that none of its list's choices has: named beside its field,
  // nothing converted, the address kept as it was.
  for (const [query, wanted] of [
    ['?form=convert&month=1&day=1&year=9&era=reign&reign=Nobody', { year: 'Nobody' }],
    ['?form=convert&month=14&day=1&year=139&era=AD', { month: '14' }],
    ['?form=convert&calendar=maya&month=1&day=1&year=139&era=AD', { calendar: 'maya' }],
    ['?form=convert&calendar=armenian&month=1&day=1&year=139&era=Nabonassar', { year: 'Nabonassar' }],
    ['?form=convert&calendar=alexandrian&month=1&day=1&year=9&era=reign&reign=Nabonassar', { year: 'reign' }],
    ['?form=egyptian&calendar=hebrew&into=egyptian&year=139&era=AD&month=7&day=20', { calendar: 'hebrew' }],
    ['?form=egyptian&calendar=julian&into=maya&year=139&era=CE&month=13&day=20', { into: 'maya', year: 'CE', month: '13' }],
    ['?form=convert&calendar=alexandrian&month=1&day=1&year=3&era=emperor&emperor=Nobody', { year: 'Nobody' }],
    ['?form=convert&calendar=armenian&month=1&day=1&year=3&era=emperor&emperor=Hadrian', { year: 'emperor' }],
    ['?form=typed&calendar=maya&date=Thoth+1+139', { calendar: 'maya' }],
  ]) {
    const opened3 = await openSite(browser, site, stray, { query });
    await ready(opened3);
    const id = new URLSearchParams(query).get('form');
    const got = await opened3.evaluate((prefix) => ({
      errors: Object.fromEntries([...document.querySelectorAll(`#${prefix}-form .error`)].filter((p) => p.textContent)
        .map((p) => [p.id.slice(prefix.length + 1, -'-error'.length), p.textContent])),
      results: document.querySelectorAll(`#${prefix}-result > *`).length,
      search: location.search,
    }), id);
    const problems = [];
    if (JSON.stringify(Object.keys(got.errors).sort()) !== JSON.stringify(Object.keys(wanted).sort())) {
      problems.push(`errors beside ${JSON.stringify(got.errors)}`);
    }
    for (const [field, value] of Object.entries(wanted)) {
      if (!(got.errors[field] || '').includes(`'${value}' from the address is not in the list`)) problems.push(`beside the ${field}: ${JSON.stringify(got.errors[field])}`);
    }
    if (got.results) problems.push('a date was converted');
    if (got.search !== query) problems.push(`the address became ${got.search}`);
    results.push([`address: ${query} names its unknown value beside its field and converts nothing`,
      problems.length ? problems.map((p) => `  ${p}`).join('\n') : null]);
    await opened3.close();
  }

  // The reigns' list as `kovra reigns` gives them, a reign of one year as one year.
  const reignList = native(kovra, ['reigns', '--format=json']).out.toString().split('\n').filter(Boolean).map((line) => JSON.parse(line));
  const shownReigns = await page.$$eval('#convert-reign option', (options) => options.map((o) => o.textContent));
  const wantReigns = reignList.map((r) => `${r.name} (${r.years} ${r.years === 1 ? 'year' : 'years'})`);
  const unlike = wantReigns.filter((text, i) => shownReigns[i] !== text);
  results.push(['form: the reigns listed with their years, one year as one year',
    unlike.length || shownReigns.length !== wantReigns.length || !reignList.some((r) => r.years === 1)
      ? `  want ${JSON.stringify(unlike.slice(0, 3))}, shown ${JSON.stringify(shownReigns.filter((t) => !wantReigns.includes(t)).slice(0, 3))}` : null]);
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
    {
      kind: 'convert', calendar: 'armenian', lines: 'Navasard 1 1470 Armenian\n13 5 139\n1 1 887NE\n14 1 139\n',
      args: ['convert', '--calendar=armenian'],
    },
    {
      kind: 'convert', calendar: 'alexandrian', lines: '13 6 1739 A.M.\nThout 1 139\n"9 Ptolemy III" 1 1\n',
      args: ['convert', '--calendar=alexandrian'],
    },
    // Another name of a calendar: the Alexandrian days, the Coptic month
    // names in the table; the emperors' years, and the night, in their columns.
    {
      kind: 'convert', calendar: 'coptic', lines: 'Paopi 12 year 3 of Hadrian\nThout 29/30 1740 A.M.\nKoiak 29 2025 Gregorian\n',
      args: ['convert', '--calendar=coptic'],
      cells: { asked: 'Paopi, day 12, year -165', emperors: 'Hadrian, year 3', note: '' },
    },
    {
      kind: 'convert', calendar: 'ethiopian', lines: 'Meskerem 1 2017 Amete Mihret\nTahsas 29 2025 Gregorian\n',
      args: ['convert', '--calendar=ethiopian'], cells: { asked: 'Meskerem, day 1, year 2017', emperors: '' },
    },
    {
      kind: 'convert', lines: 'Phaophi 12 year 3 of Hadrian\nThoth 29/30 139\n', args: ['convert'],
      name: 'with an emperor in the Canon\'s count',
      cells: { reign: 'Hadrian, year 3', emperors: 'Hadrian, year 3', note: /^Hadrian year 3 is the Canon of Kings' count/ },
    },
    { kind: 'jdn', lines: '1772028\n151214\n99\n', args: ['egyptian', '--jdn'] },
    { kind: 'iso', calendar: 'armenian', lines: '-0746-02-18\n2000-02-30\n', args: ['egyptian', '--iso', '--calendar=armenian'] },
    // A bad line's message quotes it as typed (UTF-8); the minus sign U+2212
    // reads as the hyphen-minus (lines 1 and 2 give one date).
    { kind: 'convert', lines: '1 1 \u2212746\n1 1 -746\n\u03a9 1 139\n', args: ['convert'], name: 'with U+2212 and Greek', same: [1, 2] },
  ];
  const folder = mkdtempSync(join(tmpdir(), 'kovra-batch-'));
  const page = await openSite(browser, site, stray);
  try {
    await ready(page);
    for (const c of cases) {
      await page.click(`#batch-form input[value="${c.kind}"]`);
      await page.select('#batch-calendar', c.calendar || 'egyptian');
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
      await page.$eval('#batch-form button[type=submit]', (button) => button.click());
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
        results.push([`batch: ${c.kind}${c.calendar ? ` in the ${c.calendar} calendar` : ''}${c.name ? ` ${c.name}` : ''} `
          + `${c.file ? 'from a file' : 'pasted'}, the ${format.toUpperCase()} download is kovra's own`, problem]);
      }
      if (c.cells) {
        const shown = await page.$$eval('#batch-result tbody tr:first-child td', (tds) => Object.fromEntries(
          tds.map((td) => [td.className.replace('column-', ''), td.textContent])));
        const unlike = Object.entries(c.cells).filter(([key, want]) => (want instanceof RegExp
          ? !want.test(shown[key] ?? '') : shown[key] !== want));
        results.push([`batch: the first row's cells in the ${c.calendar || 'egyptian'} calendar ${JSON.stringify(c.lines.split('\n')[0])}`,
          unlike.length ? `  want ${unlike.map(([k, w]) => `${k}: ${w}`).join('; ')}\n  shown ${JSON.stringify(shown)}` : null]);
      }
      if (c.same) {
        const csv = downloads.find((d) => d.name.endsWith('.csv'));
        const records = csv ? Buffer.from(csv.bytes).toString().split('\n').slice(1) : [];
        const [a, b] = c.same.map((n) => (records[n - 1] || '').split(',').slice(1).join(','));
        results.push([`batch: lines ${c.same.join(' and ')} give one date (${JSON.stringify(c.lines.split('\n')[c.same[0] - 1])})`,
          a && a === b && /^\d/.test(a) ? null : `  line ${c.same[0]}: ${a}\n  line ${c.same[1]}: ${b}`]);
      }
      // The live region reads the run's summary, not the table's rows.
      const live = await page.evaluate(() => {
        const liveOf = (el) => el.closest('[aria-live], [role=status], [role=alert], [role=log]');
        const regions = [...document.querySelectorAll('#batch-form [aria-live], #batch-form [role=status], #batch-form [role=alert]')];
        return {
          tableLive: Boolean(liveOf(document.querySelector('#batch-result table') || document.body)),
          said: regions.map((r) => r.textContent.trim()).filter(Boolean),
          summary: document.querySelector('#batch-result .summary').textContent.trim(),
        };
      });
      if (c === cases[0] && (live.tableLive || live.said.length !== 1 || live.said[0] !== live.summary)) {
        results.push(['batch: the live region reads the summary, not the rows', `  ${JSON.stringify(live)}`]);
      } else if (c === cases[0]) results.push(['batch: the live region reads the summary, not the rows', null]);
    }
  } finally {
    await page.close();
    rmSync(folder, { recursive: true, force: true });
  }
  return results;
}

// A batch bigger than the pieces it goes in (a file of 300,000 lines, one
// in a hundred bad, some blank): both downloads byte for byte kovra's, the
// counts of lines read, answered and bad, and the filter of the bad lines.
// Then the runs that fail or stop: output refused for want of room, the file
// changed while it is read, and Cancel; each offers only what is whole.
export async function checkStreamedBatch(browser, site, kovra, stray) {
  const results = [];
  const folder = mkdtempSync(join(tmpdir(), 'kovra-stream-'));
  const count = 300000;
  const text = Array.from({ length: count }, (_, i) => (i % 100 === 7 ? `14 ${i} 139`
    : i % 1000 === 500 ? '' : `${1 + (i % 13)} ${1 + (i % 5)} ${1 + (i % 2199)}`)).join('\n');
  const file = join(folder, 'dates.txt');
  writeFileSync(file, text);
  const want = Object.fromEntries(['csv', 'json'].map((format) => [format,
    native(kovra, ['convert', '--batch', `--format=${format}`], text).out]));
  const wantBad = text.split('\n').filter((line) => line.startsWith('14 ')).length;
  const wantAnswered = text.split('\n').filter((line) => line && !line.startsWith('14 ')).length;
  const page = await openSite(browser, site, stray);
  const downloads = () => page.evaluate(async () => Promise.all([...document.querySelectorAll('#batch-result a.download')]
    .map(async (a) => ({ name: a.download, bytes: await (async () => {
      const buffer = new Uint8Array(await (await fetch(a.href)).arrayBuffer());
      // Handed over in slices: a string of a hundred megabytes is more than the protocol carries.
      const slices = [];
      for (let at = 0; at < buffer.length; at += 1 << 22) {
        let binary = '';
        const slice = buffer.subarray(at, at + (1 << 22));
        for (let i = 0; i < slice.length; i += 8192) binary += String.fromCharCode(...slice.subarray(i, i + 8192));
        slices.push(btoa(binary));
      }
      return slices;
    })() }))));
  const bytesOf = (d) => Buffer.concat(d.bytes.map((b) => Buffer.from(b, 'base64')));
  const runFile = async (path, during) => {
    const before = await page.evaluate(() => window.kovraBatchDone || 0);
    await (await page.$('#batch-file')).uploadFile(path);
    await page.$eval('#batch-form button[type=submit]', (button) => button.click());
    if (during) await during();
    await page.waitForFunction((n) => (window.kovraBatchDone || 0) > n, { timeout: 120000 }, before);
  };
  try {
    await ready(page);
    await page.click('#batch-form input[value="convert"]');
    await runFile(file);
    const got = await downloads();
    let problem = null;
    for (const format of ['csv', 'json']) {
      const d = got.find((g) => g.name.endsWith(`.${format}`));
      if (!d) problem = `  no ${format} download`;
      else if (Buffer.compare(bytesOf(d), want[format]) !== 0) problem = `  the ${format} download (${bytesOf(d).length} bytes) is not kovra's (${want[format].length} bytes)`;
      if (problem) break;
    }
    const counts = await page.$eval('#batch-counts', (p) => p.textContent);
    const wantCounts = `${count.toLocaleString('en')} lines read: ${wantAnswered.toLocaleString('en')} answered, ${wantBad.toLocaleString('en')} bad.`;
    if (!problem && counts !== wantCounts) problem = `  counts ${JSON.stringify(counts)}, want ${JSON.stringify(wantCounts)}`;
    results.push([`batch: a file of ${count.toLocaleString('en')} lines in pieces, both downloads kovra's own, and the counts of lines`, problem]);

    await page.click('#batch-only-bad');
    await page.waitForFunction(() => document.getElementById('batch-only-bad').checked);
    const bad = await page.$$eval('#batch-result tbody tr', (trs) => trs.map((tr) => [tr.className,
      tr.querySelector('td.column-line').textContent, tr.querySelector('td.column-error').textContent]));
    const wantLines = text.split('\n').map((line, i) => [line, String(i + 1)]).filter(([line]) => line.startsWith('14 '))
      .slice(0, 1000).map(([, n]) => n);
    problem = bad.length === 1000 && bad.every(([c, , error]) => c === 'bad' && error.startsWith("month '14'"))
      && JSON.stringify(bad.map(([, n]) => n)) === JSON.stringify(wantLines) ? null
      : `  ${bad.length} rows, first ${JSON.stringify(bad.slice(0, 2))}, want lines ${wantLines.slice(0, 2)}`;
    results.push(['batch: the filter shows only the bad lines, the first thousand of them', problem]);

    // No room for the output after 3 MB: the CSV is cut, so nothing is offered.
    await page.evaluate(() => { window.kovraBatchRoom = 3e6; });
    await runFile(file);
    const refused = await page.evaluate(() => ({
      links: document.querySelectorAll('#batch-result a.download').length,
      said: document.querySelector('#batch-result .summary').textContent,
    }));
    await page.evaluate(() => { delete window.kovraBatchRoom; });
    const line = Number((refused.said.match(/after line (\d+)/) || [])[1]);
    const wholeUpTo = want.csv.subarray(0, 3e6).toString().split('\n').slice(1, -1).pop().split(',')[0];
    problem = refused.links === 0 && /CSV run failed/.test(refused.said) && /no more room/.test(refused.said)
      && line > 0 && line <= Number(wholeUpTo) ? null : `  ${JSON.stringify(refused)} (whole up to line ${wholeUpTo})`;
    results.push(['batch: output refused for want of room says so, after which line, and offers no cut file', problem]);

    // The file changed while it is read: the command's read error, the line
    // it stopped at, and no download of the cut run.
    const big = join(folder, 'changing.txt');
    writeFileSync(big, `${text}\n${text}\n${text}\n`);
    await runFile(big, async () => {
      await page.waitForFunction(() => document.getElementById('batch-progress').value > 0.02, { polling: 10, timeout: 60000 });
      appendFileSync(big, '1 1 139\n');
    });
    const changed = await page.evaluate(() => ({
      links: [...document.querySelectorAll('#batch-result a.download')].map((a) => a.download),
      said: document.querySelector('#batch-result .summary').textContent,
    }));
    problem = changed.links.length === 0 && /run failed at line \d+: the file could not be read/.test(changed.said)
      && /cannot read standard input/.test(changed.said) ? null : `  ${JSON.stringify(changed)}`;
    results.push(['batch: a file changed while it is read says so, at which line, and offers no cut file', problem]);

    // Cancel: the worker stops, the counts stay, nothing cut is offered, and
    // the next run goes as before.
    await runFile(big, async () => {
      await page.waitForFunction(() => document.getElementById('batch-progress').value > 0.02, { polling: 10, timeout: 60000 });
      await page.$eval('#batch-cancel', (button) => button.click());
    });
    const cancelled = await page.evaluate(() => ({
      links: document.querySelectorAll('#batch-result a.download').length,
      said: document.querySelector('#batch-result .summary').textContent,
      counts: document.getElementById('batch-counts').textContent,
      cancelShown: !document.getElementById('batch-cancel').hidden,
    }));
    await page.evaluate(() => {
      const area = document.getElementById('batch-lines');
      area.value = '1 1 139\n';
      area.dispatchEvent(new Event('input', { bubbles: true }));
    });
    const before = await page.evaluate(() => window.kovraBatchDone || 0);
    await page.$eval('#batch-form button[type=submit]', (button) => button.click());
    await page.waitForFunction((n) => (window.kovraBatchDone || 0) > n, { timeout: 20000 }, before);
    const after = await downloads();
    const csvAfter = after.find((d) => d.name.endsWith('.csv'));
    problem = cancelled.links === 0 && /^Cancelled/.test(cancelled.said) && /lines read/.test(cancelled.counts)
      && !cancelled.cancelShown && csvAfter
      && Buffer.compare(bytesOf(csvAfter), native(kovra, ['convert', '--batch', '--format=csv'], '1 1 139\n').out) === 0
      ? null : `  ${JSON.stringify(cancelled)}; the next run offered ${JSON.stringify(after.map((d) => d.name))}`;
    results.push(['batch: Cancel stops the run, offers nothing cut, and the next run converts', problem]);
  } finally {
    await page.close();
    rmSync(folder, { recursive: true, force: true });
  }
  return results;
}

// The page holds no copy of the program's names: the months of every
// calendar (calendar/month_names.hpp, calendar/names.hpp), the reigns of the
// Canon with their Greek names and aliases (as the native `kovra reigns`
// lists them), and the eras. A file of the page's sources (web/page, copied
// into the site as they are, and web/src) that names one of them, or three
// or more Julian months, holds a second copy. The eras' words have their one
// copy in the table of calendars (calendar/calendars.hpp), which the page
// receives through web/src/page_names.cpp; each of them must be a word the
// native program reads and names its era by.
export function checkOneSourceOfNames(root, kovra) {
  const table = (file, name) => {
    const header = readFileSync(join(root, file), 'utf8');
    const body = header.slice(header.indexOf(`${name} =`)).split('};')[0];
    return [...body.matchAll(/"([^"]+)"/g)].map((m) => m[1]);
  };
  const egyptian = table('calendar/month_names.hpp', 'egyptianMonthName');
  const julian = table('calendar/month_names.hpp', 'julianMonthName');
  // Thoth is also the day the year begins on, and may be named in prose.
  const months = [...egyptian, ...['egyptianMonthTitle', 'greekName', 'copticName', 'armenianMonthName', 'epagomenalDayName']
    .flatMap((name) => table('calendar/names.hpp', name)),
    ...['ethiopianMonthName', 'ethiopianTransliteration', 'ethiopianGeezName']
      .flatMap((name) => table('calendar/ethiopian.hpp', name))].filter((n) => n && n !== 'Thoth');
  const reigns = native(kovra, ['reigns', '--format=json']).out.toString().split('\n').filter(Boolean)
    .map((line) => JSON.parse(line));
  const reignNames = [...new Set(reigns.flatMap((r) => [r.name, r.greekName, ...r.aliases]))];

  // The eras' one copy, and whether the program reads each word as its era.
  const eraHome = join(root, 'calendar/calendars.hpp');
  // The Julian count's A.D. and B.C. are the page's own words as well.
  const eras = [...readFileSync(eraHome, 'utf8').matchAll(/\{Era::(?!AD\b|BC\b)\w+, "([^"]+)"/g)].map((m) => m[1]);
  // The calendars of the dates convert reads, as the help lists them.
  const calendarLine = native(kovra, ['--help']).out.toString().match(/--calendar=NAME +([^:]+):/)[1];
  const calendars = calendarLine.replace(/\([^)]*\)/g, '').replace(/\s+/g, ' ').split(/,| or /)
    .map((name) => name.trim()).filter(Boolean);
  // A year of each era within the accepted days: year 1 of some eras (the
  // Amete Alem's, 5493 B.C.) lies before them.
  const unread = eras.filter((word) => !calendars.some((calendar) => [1, 2000, 7000].some((year) => {
    const answer = native(kovra, ['convert', `--calendar=${calendar}`, '--format=json', '1', '1', `${year} ${word}`]);
    return answer.status === 0 && JSON.parse(answer.out).year.era === word;
  })));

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
  const escaped = (name) => name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const named = (text, name) => new RegExp(`(^|[^\\p{L}])${escaped(name)}(?![\\p{L}])`, 'u').test(text);
  const copies = [];
  for (const path of files) {
    const text = readFileSync(path, 'utf8');
    const own = path === eraHome ? eras : [];
    const found = [...months, ...reignNames, ...eras].filter((name) => !own.includes(name) && named(text, name));
    const julianFound = julian.filter((name) => named(text, name));
    if (found.length || julianFound.length >= 3) {
      copies.push(`  ${relative(root, path)}: ${[...new Set([...found, ...julianFound])].join(', ')}`);
    }
  }
  let problem = null;
  if (egyptian.length !== 13 || julian.length !== 12 || months.length < 40 || reigns.length < 40 || eras.length < 4) {
    problem = `  the names were not read (${egyptian.length}, ${julian.length}, ${months.length}, ${reigns.length}, ${eras.length})`;
  } else if (unread.length) problem = `  kovra does not read these eras as named: ${unread.join(', ')}`;
  else if (copies.length) problem = copies.join('\n');
  return [['names: the page takes the month, reign and era names from the program, and holds no copy of its own', problem]];
}

// The wandering year: every point of the chart where `kovra thoth` puts
// 1 Thoth (its day in the Julian year found from the day number, by the
// Julian year's own count of days), the returns where the table has them,
// the whole table as the download, and the mark following a conversion.
export async function checkChart(browser, site, kovra, stray) {
  const results = [];
  const csv = native(kovra, ['thoth', '--format=csv']).out.toString();
  const [header, ...lines] = csv.trim().split('\n');
  const col = header.split(',');
  const rows = lines.map((line) => {
    const f = line.split(',');
    const get = (name) => f[col.indexOf(name)];
    const year = Number(get('julianAstronomicalYear'));
    // Julian January 1 of an astronomical year: 1721424 is that of A.D. 1.
    const january1 = 1721424 + 365 * (year - 1) + Math.floor((year - 1) / 4);
    return { nabonassar: Number(get('nabonassarYear')), year, day: Number(get('julianDayNumber')) - january1 + 1,
      date: `${get('julianMonth')}-${get('julianDay')}` };
  });
  const page = await openSite(browser, site, stray);
  await ready(page);
  await page.waitForSelector('#thoth[data-ready]');
  const drawn = await page.evaluate(() => {
    const svg = document.querySelector('#thoth svg');
    const number = (name) => Number(svg.dataset[name]);
    return {
      first: number('firstYear'), x0: number('x0'), xPerYear: number('xPerYear'), y0: number('y0'), yPerDay: number('yPerDay'),
      points: [...svg.querySelectorAll('polyline.thoth')].flatMap((p) => p.getAttribute('points').split(' ').map((xy) => xy.split(',').map(Number))),
      returns: [...svg.querySelectorAll('line.return')].map((l) => Number(l.getAttribute('x1'))),
      anchor: Number(svg.querySelector('line.anchor').getAttribute('y1')),
      labels: [...svg.querySelectorAll('text.label')].map((t) => t.textContent),
      tableRows: document.querySelectorAll('#thoth-table tbody tr').length,
      summary: document.getElementById('thoth-summary').textContent,
      titled: svg.getAttribute('role') === 'img' && Boolean(svg.getAttribute('aria-labelledby')),
    };
  });
  const at = (r) => [drawn.x0 + (r.year - drawn.first) * drawn.xPerYear, drawn.y0 - (r.day - 1) * drawn.yPerDay];
  let problem = null;
  if (drawn.points.length !== rows.length) problem = `  ${drawn.points.length} points for kovra's ${rows.length} years`;
  else {
    const wrong = rows.map((r, i) => [r, drawn.points[i], at(r)])
      .filter(([, got, want]) => Math.abs(got[0] - want[0]) > 0.01 || Math.abs(got[1] - want[1]) > 0.01);
    if (wrong.length) {
      const [r, got, want] = wrong[0];
      problem = `  ${wrong.length} points off, first year ${r.year}: drawn at ${got}, kovra's date at ${want}`;
    }
  }
  results.push(['chart: every point where kovra thoth puts 1 Thoth, in the Julian year', problem]);

  // The returns: the first of each run of years whose 1 Thoth falls on the
  // Julian date of A.D. 139's.
  const anchor = rows.find((r) => r.year === 139);
  const returns = rows.filter((r, i) => r.date === anchor.date && !(i > 0 && rows[i - 1].date === anchor.date));
  const spans = returns.slice(1).map((r, i) => r.year - returns[i].year);
  const drawnYears = drawn.returns.map((x) => Math.round((x - drawn.x0) / drawn.xPerYear + drawn.first));
  problem = null;
  if (JSON.stringify(drawnYears) !== JSON.stringify(returns.map((r) => r.year))) {
    problem = `  returns drawn at ${drawnYears}, kovra's at ${returns.map((r) => r.year)}`;
  } else if (spans.length < 2 || spans.some((n) => n !== 1460)
    || drawn.labels.filter((l) => l === '1,460 years').length !== spans.length) {
    problem = `  spans ${spans}, labels ${JSON.stringify(drawn.labels)}`;
  } else if (Math.abs(drawn.anchor - at(anchor)[1]) > 0.01) problem = `  the 20 July line at ${drawn.anchor}, want ${at(anchor)[1]}`;
  results.push(['chart: the 1,460-year returns and the Julian 20 July line, where kovra puts them', problem]);

  const download = await page.evaluate(async () => (await fetch(document.getElementById('thoth-download').href)).text());
  problem = null;
  if (!drawn.titled || !drawn.summary.includes('1,460 years apart') || drawn.tableRows < 60) {
    problem = `  summary ${JSON.stringify(drawn.summary)}, ${drawn.tableRows} table rows`;
  } else if (download !== csv) problem = '  the download is not kovra thoth --format=csv';
  results.push(['chart: a summary, a table of years and the whole table for screen readers', problem]);

  // The mark follows each conversion, either way.
  const marked = async () => page.evaluate(() => {
    const g = document.querySelector('#thoth .marker');
    return g.hasAttribute('hidden') ? null : [Number(g.dataset.nabonassarYear), Number(g.dataset.x), Number(g.dataset.y)];
  });
  problem = null;
  for (const [form, fill, args] of [
    ['convert', async () => { await page.select('#convert-month', '6'); await page.type('#convert-day', '16'); await page.type('#convert-year', '140'); },
      ['convert', '--format=json', '6', '16', '140']],
    ['egyptian', async () => { await page.click('#egyptian-form input[value="jdn"]'); await page.type('#egyptian-date', '1448638'); },
      ['egyptian', '--format=json', '--jdn', '1448638']],
  ]) {
    await fill();
    await page.click(`#${form}-form button[type=submit]`);
    await page.waitForSelector(`#${form}-result dl`);
    const answer = JSON.parse(native(kovra, args).out);
    const year = form === 'convert' ? answer.dates[0].nabonassarYear : answer.egyptian.nabonassarYear;
    const row = rows.find((r) => r.nabonassar === year);
    const got = await marked();
    const want = [year, ...at(row)];
    if (!got || got[0] !== want[0] || Math.abs(got[1] - want[1]) > 0.01 || Math.abs(got[2] - want[2]) > 0.01) {
      problem = `  after ${args.join(' ')}: marked ${JSON.stringify(got)}, want ${JSON.stringify(want)}`;
      break;
    }
  }
  results.push(['chart: the year of the date just converted is marked', problem]);
  await page.close();
  return results;
}

// Printing gives the result and the chart, not the controls, the empty form
// or the terminal; the form's controls take the theme's accent; the
// terminal shows a frame while it has the focus.
export async function checkPrintAndTheme(browser, site, stray, shots) {
  const results = [];
  const page = await openSite(browser, site, stray, { query: '?form=convert&month=1&day=1&year=139&era=AD' });
  await ready(page);
  await page.waitForSelector('#convert-result dl');
  await page.emulateMediaType('print');
  const printed = await page.evaluate(() => {
    const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
    return {
      controls: [...document.querySelectorAll('input, select, textarea, button, progress')].filter(shown).map((el) => el.id || el.name || el.tagName),
      result: shown(document.querySelector('#convert-result dl')),
      chart: shown(document.querySelector('#thoth svg')),
      hidden: ['egyptian-form', 'dialogue', 'batch'].filter((id) => shown(document.getElementById(id))),
    };
  });
  await page.screenshot({ path: join(shots, 'print.png'), fullPage: true });
  await page.emulateMediaType(null);
  results.push(['print: the result and the chart, no control, no empty form, no terminal or batch',
    !printed.controls.length && printed.result && printed.chart && !printed.hidden.length ? null : `  ${JSON.stringify(printed)}`]);
  await page.close();

  for (const [scheme, accent] of [['light', 'rgb(122, 78, 34)'], ['dark', 'rgb(217, 164, 106)']]) {
    const themed = await openSite(browser, site, stray, {
      beforeLoad: (p) => p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]),
    });
    const web = new PageTerminal(themed);
    await web.settle();
    const before = await themed.evaluate(() => getComputedStyle(document.querySelector('.terminal-frame')).outlineStyle);
    await web.focus();
    const got = await themed.evaluate(() => {
      const radio = document.querySelector('#egyptian-form input[type=radio]');
      const frame = getComputedStyle(document.querySelector('.terminal-frame'));
      return {
        accent: getComputedStyle(radio).accentColor, scheme: getComputedStyle(radio).colorScheme,
        frame: `${frame.outlineStyle} ${frame.outlineWidth}`,
      };
    });
    const problems = [];
    if (got.accent !== accent) problems.push(`the radio buttons' accent is ${got.accent}, the theme's ${accent}`);
    if (!got.scheme.includes(scheme)) problems.push(`color-scheme ${got.scheme}`);
    if (before !== 'none' || !/^solid [2-9]/.test(got.frame)) problems.push(`the terminal's frame: ${before} before the focus, ${got.frame} with it`);
    results.push([`theme (${scheme}): the controls take the accent, the terminal a frame while it has the focus`,
      problems.length ? problems.map((p) => `  ${p}`).join('\n') : null]);
    await themed.close();
  }
  return results;
}

// Served over HTTP: the precompressed twins go to a browser that takes them;
// after one visit the page opens and converts with the server gone; a new
// build of the site is what the next visit shows.
export async function checkOffline(browser, site, stray) {
  const { serveSite } = await import('./static_server.mjs');
  const results = [];
  // A copy of the site, to stand for the next build of it.
  const folder = mkdtempSync(join(tmpdir(), 'kovra-served-'));
  for (const name of readdirSync(site)) writeFileSync(join(folder, name), readFileSync(join(site, name)));
  let server = await serveSite(folder);
  const port = new URL(server.url).port;
  const context = await browser.createBrowserContext();
  const open = async (query = '') => {
    const page = await context.newPage();
    page.on('pageerror', (error) => stray.push(`page error: ${error.message}`));
    const encodings = [];
    page.on('response', (response) => {
      const encoding = response.headers()['content-encoding'];
      if (encoding) encodings.push(encoding);
    });
    await page.goto(`http://localhost:${port}/${query}`);
    return { page, encodings };
  };
  try {
    const { page: first, encodings } = await open();
    await first.waitForFunction(() => window.kovraFormReady, { timeout: 20000 });
    await first.evaluate(() => navigator.serviceWorker.ready);
    await first.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    // The terminal's files too, so that the dialogue also runs with no network.
    await first.evaluate(() => document.getElementById('dialogue').scrollIntoView());
    await first.waitForFunction(() => window.kovraReady(), { timeout: 20000 });
    await first.close();
    results.push(['served: the files go precompressed (brotli) where the browser takes it',
      encodings.length >= 5 && encodings.every((e) => e === 'br') ? null : `  encodings ${JSON.stringify(encodings)}`]);

    await server.close();
    const { page: offline } = await open('?form=convert&month=1&day=1&year=139&era=AD');
    let problem = null;
    try {
      await offline.waitForSelector('#convert-result dd[data-field=julianDayNumber]', { timeout: 20000 });
      const jdn = await offline.$eval('#convert-result dd[data-field=julianDayNumber]', (dd) => dd.textContent);
      await offline.evaluate(() => document.getElementById('dialogue').scrollIntoView());
      await offline.waitForFunction(() => window.kovraReady(), { timeout: 20000 });
      const screen = await offline.evaluate(() => window.kovraScreen());
      if (jdn !== '1772028') problem = `  the form gave ${jdn}`;
      else if (!screen[23].startsWith(FIRST_QUESTION)) problem = `  the terminal shows ${JSON.stringify(screen[23])}`;
    } catch (error) {
      problem = `  ${error.message}`;
    }
    results.push(['offline: after one visit the page opens, converts and runs the dialogue with the server gone', problem]);
    await offline.close();

    // The next build: a changed page under a new version. The next visit shows it.
    const page = readFileSync(join(folder, 'index.html'), 'utf8').replace('<h1>KOVRA</h1>', '<h1>KOVRA, rebuilt</h1>')
      .replace(/\?v=\w+/g, '?v=next');
    writeFileSync(join(folder, 'index.html'), page);
    for (const suffix of ['.gz', '.br']) rmSync(join(folder, `index.html${suffix}`));
    server = await serveSite(folder, Number(port));
    const { page: next } = await open();
    await next.waitForFunction(() => window.kovraFormReady, { timeout: 20000 }).catch(() => {});
    const heading = await next.$eval('h1', (h) => h.textContent);
    results.push(['offline: a new build of the site is what the next visit shows',
      heading === 'KOVRA, rebuilt' && server.requests.some((r) => r === '/form.js') ? null
        : `  the heading reads ${JSON.stringify(heading)}; asked: ${JSON.stringify(server.requests)}`]);
    await next.close();
  } finally {
    await context.close();
    await server.close();
    rmSync(folder, { recursive: true, force: true });
  }
  return results;
}
