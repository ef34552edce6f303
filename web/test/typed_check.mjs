// The typed date against the native command's batch (the same days, the same
// message), each result's day in every calendar against `kovra egyptian
// --jdn` in each calendar, the convert-back links opened again, the today
// buttons and the examples. Each check returns [name, problem or null] pairs.
import { execFileSync } from 'node:child_process';

import { openSite } from './page_driver.mjs';
import { UTF8 } from './form_check.mjs';

const ready = (page) => page.waitForFunction(() => window.kovraFormReady, { timeout: 20000 });

// [calendar of the date, the line typed]; each is also run as a batch line
// of the native command.
const GOOD = [
  ['egyptian', 'II Peret 15 887 N.E.'],
  ['egyptian', 'Tybi 17 year 9 of Ptolemy III'],
  ['egyptian', '17 Tybi, year 9 of Ptolemy III'], // as the sources write it, with the comma
  ['alexandrian', 'Phaophi 12, year 3 of Hadrian'],
  ['egyptian', '17 Tybi 9 Euergetes'],
  ['egyptian', 'Thoth 1 1st year of Mardokempad'],
  ['egyptian', 'Thoth 29/30 139 A.D.'],          // the night: evening and morning
  ['egyptian', '6 16 140'],                      // January 1 of a Julian leap year: two days
  ['egyptian', 'Phaophi 12 year 3 of Hadrian'],  // the Canon's count, with the documents' date
  ['alexandrian', 'Phaophi 12 year 3 of Hadrian'],
  ['alexandrian', 'Thoth 1 year 2 of Lucius Verus'], // two emperors' years on one day
  ['alexandrian', 'Pauni 5 year 1 of Otho'],     // three emperors in the year of the four
  ['coptic', 'Koiak 29 2025 Gregorian'],
  ['coptic', 'Koiak 22 2024 Gregorian'],         // January 1 of a Gregorian year: two days
  ['armenian', 'Navasard 1 1470 Armenian'],
  ['ethiopian', 'Meskerem 1 2018 Amete Mihret'],
  ['egyptian', 'Thoth 1 1000 B.C.'],             // before the era of Nabonassar
  ['julian', 'A.D. 139 July 20'],
  ['julian', '139 Sept. 1'],
  ['gregorian', '2000 Jan 1'],
  ['jdn', '1772028'],
  ['iso', '-0746-02-18'],
];
const BAD = [
  ['egyptian', 'Tybi 40 139'],
  ['egyptian', 'Thoth 1 2 3 4 5 6 7'],
  ['egyptian', 'Phaophi 12 year 3 of Caesar'],
  ['alexandrian', 'Phaophi 12 year 30 of Hadrian'],
  ['armenian', 'Thoth 1 139'],
  ['coptic', 'Koiak 29 2025 Gregorian Gregorian'],
  ['julian', '139 2 30'],
  ['iso', '2000-13-01'],
  ['jdn', 'x'],
];
const GIVEN_DAYS = ['julian', 'gregorian', 'jdn', 'iso'];

function native(kovra, args, input = '') {
  try {
    return execFileSync(kovra, args, { input, encoding: 'utf8', env: UTF8, stdio: ['pipe', 'pipe', 'pipe'] });
  } catch (error) {
    return error.stdout;
  }
}
const lineArgs = (calendar) => (GIVEN_DAYS.includes(calendar)
  ? ['egyptian', `--${calendar}`, '--batch', '--format=json']
  : ['convert', '--batch', `--calendar=${calendar}`, '--format=json']);
const nativeLine = (kovra, calendar, line) => JSON.parse(native(kovra, lineArgs(calendar), `${line}\n`).split('\n')[0]);
const sentence = (line) => `${line.charAt(0).toUpperCase()}${line.slice(1)}${line.endsWith('.') ? '' : '.'}`;

// The rows a day has in every calendar, from the native command's answer of
// each calendar, written out apart from the page's code.
const COPTIC_OF = 'alexandrian';
function expectedRows(kovra, jdn) {
  const of = (calendar) => JSON.parse(native(kovra, ['egyptian', `--calendar=${calendar}`, '--format=json', `--jdn=${jdn}`]));
  const e = of('egyptian');
  const a = of('alexandrian');
  const ar = of('armenian');
  const et = of('ethiopian');
  const proleptic = (d) => (d.proleptic ? ' (proleptic)' : '');
  const western = (d) => `${d.monthName} ${d.day}, ${d.year} ${d.era}`;
  const emperors = a.alexandrian.emperors.length
    ? [`Emperors' years, as the documents count them: ${a.alexandrian.emperors.map((x) => `${x.name} year ${x.year}`).join('; ')}`] : [];
  const egyptian = e.egyptian;
  return {
    egyptian: [`Egyptian year ${egyptian.year}, ${egyptian.monthName}, day ${egyptian.day}`,
      [['Nabonassar', egyptian.nabonassarYear], ['Philip', egyptian.philipYear]].filter(([, y]) => y !== null)
        .map(([era, y]) => `${era} year ${y}`).join(', '),
      ...(egyptian.reign ? [`Canon of Kings: ${egyptian.reign.name} year ${egyptian.reign.year}`] : [])],
    alexandrian: [`Alexandrian year ${a.alexandrian.year}, ${a.alexandrian.monthName}, day ${a.alexandrian.day}${proleptic(a.alexandrian)}`, ...emperors],
    coptic: [`Coptic year ${a[COPTIC_OF].year}, ${a[COPTIC_OF].copticName}, day ${a[COPTIC_OF].day}${proleptic(a[COPTIC_OF])}`, ...emperors],
    armenian: [`Armenian year ${ar.armenian.year}, ${ar.armenian.monthName}, day ${ar.armenian.day}`],
    ethiopian: [`Ethiopian year ${et.ethiopian.year}, ${et.ethiopian.monthName}, day ${et.ethiopian.day}${proleptic(et.ethiopian)}`],
    julian: [western(e.julian)],
    gregorian: [western(e.gregorian)],
    iso: [e.gregorian.iso],
    jdn: [String(e.julianDayNumber)],
    weekday: [e.weekday],
  };
}

// Each table of days in a result: its day number and its rows by calendar.
function shownDays(page, prefix) {
  return page.evaluate((id) => [...document.querySelectorAll(`#${id}-result table.calendars`)].map((table) => ({
    jdn: table.dataset.jdn,
    caption: table.caption.textContent,
    rows: Object.fromEntries([...table.querySelectorAll('.calendar-day')].map((span) => [span.dataset.calendar,
      [span.textContent, ...[...span.parentElement.querySelectorAll('.under')].map((p) => p.textContent)]])),
    links: [...table.querySelectorAll('a.back')].map((a) => [a.dataset.calendar, a.getAttribute('href')]),
  })), prefix);
}

async function typeDate(page, calendar, line) {
  await page.select('#typed-calendar', calendar);
  await page.$eval('#typed-date', (input) => { input.value = ''; });
  await page.type('#typed-date', line);
  await page.click('#typed-form button[type=submit]');
  await page.waitForFunction(() => document.getElementById('typed-result').childElementCount > 0
    || document.getElementById('typed-date-error').textContent);
  return page.evaluate(() => ({
    error: document.getElementById('typed-date-error').textContent,
    notes: [...document.querySelectorAll('#typed-result p.note')].map((p) => p.textContent),
  }));
}

function compareDays(kovra, days, wantJdns) {
  const problems = [];
  const got = days.map((d) => d.jdn);
  if (JSON.stringify(got) !== JSON.stringify(wantJdns.map(String))) problems.push(`days ${got}, kovra ${wantJdns}`);
  for (const day of days) {
    const want = expectedRows(kovra, day.jdn);
    for (const [calendar, rows] of Object.entries(want)) {
      if (JSON.stringify(day.rows[calendar]) !== JSON.stringify(rows)) {
        problems.push(`day ${day.jdn} ${calendar}: ${JSON.stringify(day.rows[calendar])}, kovra ${JSON.stringify(rows)}`);
      }
    }
    if (Object.keys(day.rows).length !== Object.keys(want).length) problems.push(`calendars ${Object.keys(day.rows)}`);
  }
  return problems;
}

export async function checkTyped(browser, site, kovra, stray) {
  const results = [];
  const page = await openSite(browser, site, stray);
  await ready(page);
  const linked = [];
  for (const [calendar, line] of GOOD) {
    const answer = nativeLine(kovra, calendar, line);
    const shown = await typeDate(page, calendar, line);
    const problems = [];
    if (answer.error) problems.push(`kovra refuses it: ${answer.error}`);
    else if (shown.error) problems.push(`the page refuses it: ${shown.error}`);
    else {
      const days = await shownDays(page, 'typed');
      const wantDays = (answer.dates || [answer]).map((d) => d.julianDayNumber);
      problems.push(...compareDays(kovra, days, wantDays));
      const nights = (answer.dates || []).map((d) => d.night).filter(Boolean);
      if (nights.length && !days.every((d, i) => d.caption.includes(`the ${nights[i]} of the night`))) {
        problems.push(`captions ${JSON.stringify(days.map((d) => d.caption))} for the nights ${nights}`);
      }
      if (answer.documents && !shown.notes.includes(answer.documents.note)) problems.push(`notes ${JSON.stringify(shown.notes)}`);
      if (wantDays.length > 1 && !shown.notes.length) problems.push('no note on the two days');
      linked.push(...days.flatMap((d) => d.links.map(([key, href]) => ({ line, key, href, jdn: d.jdn, twice: wantDays.length > 1 }))));
    }
    results.push([`typed: ${calendar} ${JSON.stringify(line)} gives kovra's days, each in every calendar`,
      problems.length ? problems.map((p) => `  ${p}`).join('\n') : null]);
  }
  for (const [calendar, line] of BAD) {
    const answer = nativeLine(kovra, calendar, line);
    const shown = await typeDate(page, calendar, line);
    const want = answer.error && sentence(answer.error);
    const value = await page.$eval('#typed-date', (input) => input.value);
    const days = await shownDays(page, 'typed');
    let problem = null;
    if (!want) problem = '  kovra reads it';
    else if (shown.error !== want) problem = `  kovra: ${want}\n  page:  ${shown.error}`;
    else if (value !== line || days.length) problem = `  the field holds ${JSON.stringify(value)}, ${days.length} days shown`;
    results.push([`typed: ${calendar} ${JSON.stringify(line)} is refused beside the field in the batch's words`, problem]);
  }

  // The days of the list forms come in every calendar too.
  await page.type('#convert-day', '1');
  await page.type('#convert-year', '139');
  await page.click('#convert-form button[type=submit]');
  await page.waitForSelector('#convert-result table.calendars');
  const listed = JSON.parse(native(kovra, ['convert', '--format=json', '1', '1', '139']));
  results.push(['every calendar: the convert form\'s day', compareDays(kovra, await shownDays(page, 'convert'),
    listed.dates.map((d) => d.julianDayNumber)).join('\n  ') || null]);

  // Each convert-back link opens its calendar's form, filled in, on the same
  // day (a date asked by a Julian year may fall in it twice: both come back).
  const back = [];
  for (const { line, key, href, jdn, twice } of linked.filter((l) => /Lucius|Koiak 22|1000 B.C.|29\/30|Mardokempad/.test(l.line))) {
    const opened = await openSite(browser, site, stray, { query: href.slice(href.indexOf('?')) });
    await ready(opened);
    const form = new URLSearchParams(href.slice(href.indexOf('?'))).get('form');
    await opened.waitForSelector(`#${form}-result table.calendars`, { timeout: 5000 }).catch(() => {});
    const days = (await shownDays(opened, form)).map((d) => d.jdn);
    if (!(days.length === 1 && days[0] === jdn) && !(days.includes(jdn) && twice && days.length === 2)) {
      back.push(`${line} ${key}: ${href} opens the days ${JSON.stringify(days)}, not ${jdn}`);
    }
    await opened.close();
  }
  results.push([`every calendar: the convert-back links open their forms on the same day (${linked.length} links)`,
    back.length ? back.map((p) => `  ${p}`).join('\n') : null]);

  // Today, in the typed form and in the form of lists, as this computer's
  // clock gives it in the Gregorian calendar.
  const now = new Date();
  const todayAnswer = JSON.parse(native(kovra, ['egyptian', '--gregorian', '--format=json', '--',
    String(now.getFullYear()), String(now.getMonth() + 1), String(now.getDate())]));
  await page.click('#typed-today');
  await page.waitForSelector('#typed-result table.calendars');
  const todayTyped = await shownDays(page, 'typed');
  await page.click('#egyptian-today');
  await page.waitForSelector('#egyptian-result table.calendars');
  const todayForm = await shownDays(page, 'egyptian');
  const todayEgyptian = await page.$eval('#egyptian-result dd[data-field=egyptian]', (dd) => dd.textContent);
  const e = todayAnswer.egyptian;
  const problems = compareDays(kovra, todayTyped, [todayAnswer.julianDayNumber]);
  problems.push(...compareDays(kovra, todayForm, [todayAnswer.julianDayNumber]));
  if (todayEgyptian !== `Egyptian year ${e.year}, ${e.monthName}, day ${e.day}`) problems.push(`the form shows ${todayEgyptian}`);
  results.push(['today: both buttons give today\'s day', problems.length ? problems.map((p) => `  ${p}`).join('\n') : null]);

  // Each example reads, and differs from the one before.
  const examples = [];
  let before = null;
  for (let i = 0; i < 7; i += 1) {
    await page.click('#typed-example');
    await page.waitForFunction(() => document.getElementById('typed-result').childElementCount > 0
      || document.getElementById('typed-date-error').textContent);
    const shown = await page.evaluate(() => [document.getElementById('typed-date').value,
      document.getElementById('typed-date-error').textContent]);
    if (shown[1] || shown[0] === before) examples.push(`${JSON.stringify(shown[0])}: ${shown[1] || 'the same again'}`);
    before = shown[0];
  }
  results.push(['typed: the examples read', examples.length ? examples.map((p) => `  ${p}`).join('\n') : null]);
  await page.close();
  return results;
}
