// The form against the command line: for a table of dates, both ways, the
// page's results (the WebAssembly build) must be those of `kovra convert`
// and `kovra egyptian --format=json` from the native program; a bad field
// must get the command's own message beside it, with nothing typed lost.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';

export const formCases = {
  convert: [
    // month, day, year, era[, calendar[, reign]]
    ['1', '1', '139', 'AD'],
    ['13', '5', '4299', 'BC'],
    ['5', '10', '1000', 'BC'],
    ['12', '30', '2199', 'AD'],
    ['7', '15', '1', 'BC'],
    ['10', '18', '1582', 'AD'],
    ['4', '21', '44', 'BC'],
    ['6', '16', '139', 'AD'],
    ['6', '16', '140', 'AD'],     // January 1 of a leap year: two days
    ['5', '4', '4412', 'BC'],     // outside the years: an error, not a date
    ['1', '1', '-746', 'astronomical'],
    ['1', '1', '0', 'astronomical'],        // year 0 of the astronomical count is 1 B.C.
    ['1', '1', '\u2212746', 'astronomical'],  // the minus sign, as the era list writes it
    ['1', '1', '887', 'Nabonassar'],
    ['13', '5', '424', 'Philip'],
    ['1', '1', '9', 'reign', 'egyptian', 'Ptolemy III Euergetes'],
    ['1', '1', '40', 'reign', 'egyptian', 'Sargon II'],   // past the reign: an error
    ['13', '6', '1739', 'Diocletian', 'alexandrian'],     // the sixth added day
    ['1', '1', '139', 'AD', 'alexandrian'],
    ['1', '1', '1470', 'Armenian', 'armenian'],
    ['10', '1', '1', 'BC', 'armenian'],
  ],
  egyptian: [
    // calendar, year, era, month, day[, into]; for jdn and iso: calendar, date[, into]
    ['julian', '139', 'AD', '7', '20'],
    ['gregorian', '139', 'AD', '7', '19'],
    ['julian', '747', 'BC', '2', '26'],
    ['gregorian', '1582', 'AD', '10', '15'],
    ['julian', '4299', 'BC', '1', '1'],
    ['gregorian', '2199', 'AD', '12', '31'],
    ['julian', '2000', 'AD', '2', '29'],
    ['gregorian', '1900', 'AD', '2', '29'],  // no such day: an error beside the day
    ['julian', '-746', 'astronomical', '2', '26', 'armenian'],
    ['julian', '0', 'astronomical', '1', '1'],
    ['gregorian', '\u2212746', 'astronomical', '2', '26'],
    ['gregorian', '2023', 'AD', '9', '12', 'alexandrian'],
    ['jdn', '1772028'],
    ['jdn', '1448638', 'alexandrian'],
    ['iso', '-0746-02-18', 'armenian'],
    ['iso', '2000-13-01'],   // no such month: an error beside the date
    ['iso', '\u22120746-02-18'],
    ['jdn', '\u03a9'],   // quoted as typed, in UTF-8
  ],
  bad: [
    // which form, field values, the field that must show the error
    { form: 'convert', values: ['1', '31', '139', 'AD'], field: 'day' },
    { form: 'convert', values: ['13', '6', '139', 'AD'], field: 'day' },
    { form: 'convert', values: ['1', '1', '4300', 'BC'], field: 'year' },
    { form: 'convert', values: ['1', 'x', '139', 'AD'], field: 'day' },
    // An empty field asks for its value; a year with an era of its own is
    // refused, so that the era list never says one era while the program reads
    // another; a message quotes what was typed, not the era added to it.
    { form: 'convert', values: ['1', '1', '', 'AD'], field: 'year', message: 'Enter the year.' },
    { form: 'convert', values: ['1', '', '139', 'AD'], field: 'day', message: 'Enter the day.' },
    { form: 'egyptian', values: ['julian', '', 'AD', '2', '3'], field: 'year', message: 'Enter the year.' },
    {
      form: 'convert', values: ['1', '1', '44 BC', 'AD'], field: 'year',
      message: "Year '44 BC': type the number only, and choose the era in the list beside it.",
    },
    {
      form: 'convert', values: ['1', '1', '9 Ptolemy III', 'AD'], field: 'year',
      message: "Year '9 Ptolemy III': type the number only, and choose the era in the list beside it.",
    },
    // A sign belongs to the astronomical count, and says so; a year that is no
    // whole number is not asked for an era.
    ...['-5', '+139', '\u22125'].map((year) => ({
      form: 'convert', values: ['1', '1', year, 'AD'], field: 'year',
      message: `Year '${year}' has a sign, which belongs to the astronomical count (\u2212746 is 747 B.C.): `
        + 'choose astronomical in the list beside it, or type the year without its sign.',
    })),
    {
      form: 'egyptian', values: ['julian', '+44', 'BC', '3', '15'], field: 'year',
      message: "Year '+44' has a sign, which belongs to the astronomical count (\u2212746 is 747 B.C.): "
        + 'choose astronomical in the list beside it, or type the year without its sign.',
    },
    ...['1e3', '139abc', '12.5', '\u03a9'].map((year) => ({
      form: 'convert', values: ['1', '1', year, 'AD'], field: 'year', message: `Year '${year}' is not a whole number such as 139.`,
    })),
    // The command's own message quotes what was typed, in UTF-8.
    { form: 'convert', values: ['1', '\u03a9', '139', 'AD'], field: 'day' },
    // A date outside the years is named beside the year in both forms.
    { form: 'convert', values: ['1', '1', '2200', 'AD'], field: 'year' },
    { form: 'egyptian', values: ['gregorian', '2200', 'AD', '1', '15'], field: 'year' },
    { form: 'egyptian', values: ['julian', '139', 'AD', '2', '30'], field: 'day' },
    { form: 'egyptian', values: ['julian', 'abc', 'AD', '2', '3'], field: 'year', message: "Year 'abc' is not a whole number such as 139." },
  ],
};

// The minus sign U+2212 is a minus wherever a sign is read.
const minus = (text) => text.replace(/^\u2212/, '-');

// The YEAR argument as a person writes it on the command line: an
// astronomical year with its sign ("+0" is 1 B.C.).
function yearArgument(typed, era, reign) {
  const year = minus(typed);
  if (!/^[+-]?\d+$/.test(year)) return year;
  if (era === 'AD' || era === 'BC') return `${year} ${era === 'BC' ? 'B.C.' : 'A.D.'}`;
  if (era === 'astronomical') return /^[+-]/.test(year) ? year : `+${year}`;
  if (era === 'reign') return `${year} ${reign}`;
  return `${year} ${era}`;
}
const WHOLE = ['jdn', 'iso'];

// The native program in a UTF-8 locale, as the page's text is: a message
// quotes what was typed as it stands.
export const UTF8 = { ...process.env, LC_ALL: 'C.UTF-8' };

function native(kovra, args) {
  try {
    return { status: 0, out: execFileSync(kovra, args, { encoding: 'utf8', env: UTF8, stdio: ['ignore', 'pipe', 'pipe'] }), err: '' };
  } catch (error) {
    return { status: error.status, out: error.stdout, err: error.stderr };
  }
}

async function fill(page, form, values) {
  const set = async (selector, value) => {
    await page.click(selector, { clickCount: 3 });
    await page.keyboard.press('Backspace');
    if (value) await page.type(selector, value);
  };
  if (form === 'convert') {
    const [month, day, year, era, calendar = 'egyptian', reign] = values;
    await page.select('#convert-calendar', calendar);
    await page.select('#convert-month', month);
    await set('#convert-day', day);
    await set('#convert-year', year);
    await page.select('#convert-era', era);
    if (reign) await page.select('#convert-reign', reign);
  } else if (WHOLE.includes(values[0])) {
    const [calendar, date, into = 'egyptian'] = values;
    await page.click(`#egyptian-form input[value="${calendar}"]`);
    await page.select('#egyptian-into', into);
    await set('#egyptian-date', date);
  } else {
    const [calendar, year, era, month, day, into = 'egyptian'] = values;
    await page.click(`#egyptian-form input[value="${calendar}"]`);
    await page.select('#egyptian-into', into);
    await set('#egyptian-year', year);
    await page.select('#egyptian-era', era);
    await page.select('#egyptian-month', month);
    await set('#egyptian-day', day);
  }
  await page.evaluate((id) => { document.getElementById(`${id}-result`).replaceChildren(); }, form);
  await page.click(`#${form}-form button[type="submit"]`);
  await page.waitForFunction((id) => document.getElementById(`${id}-result`).childElementCount > 0
    || [...document.querySelectorAll(`#${id}-form .error`)].some((p) => p.textContent), {}, form);
}

function pageState(page, form) {
  return page.evaluate((id) => ({
    dates: [...document.querySelectorAll(`#${id}-result dl`)].map((dl) => Object.fromEntries(
      [...dl.querySelectorAll('dd')].map((dd) => [dd.dataset.field, dd.textContent]))),
    errors: Object.fromEntries([...document.querySelectorAll(`#${id}-form .error`)]
      .filter((p) => p.id && p.textContent).map((p) => [p.id.split('-')[1], p.textContent])),
    general: [...document.querySelectorAll(`#${id}-result p.error`)].map((p) => p.textContent),
    values: [...document.querySelectorAll(`#${id}-form .year input[type=text], #${id}-form input[name=day]`)]
      .map((el) => el.value),
  }), form);
}

const calendarDate = (d) => `${d.monthName} ${d.day}, ${d.year} ${d.era}`;
const messageOf = (err) => {
  const line = err.split('\n')[0].replace(/^kovra: (convert|egyptian): /, '').replace(/; see 'kovra --help'$/, '');
  return line.charAt(0).toUpperCase() + line.slice(1) + (line.endsWith('.') ? '' : '.');
};

// The rows the page shows, from kovra's JSON answer read independently of
// the page's code: each field of the answer that the page names, in order.
const reignOf = (r) => (r ? `${r.name}, year ${r.year}` : undefined);
const present = (rows) => Object.fromEntries(Object.entries(rows).filter(([, v]) => v !== null && v !== undefined && v !== ''));
const nameRows = (date) => ({ season: date.season, greekName: date.greekName, copticName: date.copticName, dayName: date.dayName });
const eraRows = (d) => ({
  nabonassarYear: d.nabonassarYear === null ? null : String(d.nabonassarYear),
  philipYear: d.philipYear === null ? null : String(d.philipYear),
  reign: reignOf(d.reign),
});
const titleOf = (calendar) => calendar.charAt(0).toUpperCase() + calendar.slice(1);

function expectedDates(form, answer, calendar) {
  if (form === 'convert') {
    const date = answer[calendar];
    return answer.dates.map((d) => present({
      julian: calendarDate(d.julian), gregorian: calendarDate(d.gregorian), iso: d.gregorian.iso,
      julianDayNumber: String(d.julianDayNumber), weekday: d.weekday,
      ownYear: `${d[`${calendar}Year`]}${d.proleptic ? ' (proleptic)' : ''}`,
      ...nameRows(date), ...eraRows(d),
    }));
  }
  const e = answer[calendar];
  return [present({
    egyptian: `${titleOf(calendar)} year ${e.year}, ${e.monthName}, day ${e.day}`,
    julian: calendarDate(answer.julian), gregorian: calendarDate(answer.gregorian), iso: answer.gregorian.iso,
    julianDayNumber: String(answer.julianDayNumber), weekday: answer.weekday,
    ...nameRows(e), ...eraRows(e),
  })];
}

function calendarOf(form, values) {
  if (form === 'convert') return values[4] || 'egyptian';
  return (WHOLE.includes(values[0]) ? values[2] : values[5]) || 'egyptian';
}

function nativeArgs(form, values) {
  const calendar = `--calendar=${calendarOf(form, values)}`;
  if (form === 'convert') {
    const [month, day, year, era, , reign] = values;
    return ['convert', calendar, '--format=json', '--', month, day, yearArgument(year, era, reign)];
  }
  if (WHOLE.includes(values[0])) return ['egyptian', calendar, '--format=json', `--${values[0]}`, minus(values[1])];
  const [given, year, era, month, day] = values;
  return ['egyptian', `--${given}`, calendar, '--format=json', '--', yearArgument(year, era), month, day];
}

export async function checkForm(page, kovra, cases, shots) {
  const results = [];
  await page.waitForFunction(() => window.kovraFormReady, { timeout: 20000 });
  for (const form of ['convert', 'egyptian']) {
    for (const values of cases[form]) {
      const name = `form: ${form} ${values.join(' ')}`;
      const expected = native(kovra, nativeArgs(form, values));
      await fill(page, form, values);
      const got = await pageState(page, form);
      let problem = null;
      if (expected.status === 0) {
        const want = JSON.stringify(expectedDates(form, JSON.parse(expected.out), calendarOf(form, values)));
        if (JSON.stringify(got.dates) !== want) problem = `  kovra: ${want}\n  page:  ${JSON.stringify(got.dates)}`;
      } else {
        const shown = [...Object.values(got.errors), ...got.general];
        if (shown.length !== 1 || shown[0] !== messageOf(expected.err)) {
          problem = `  kovra: ${messageOf(expected.err)}\n  page:  ${JSON.stringify(shown)}`;
        }
      }
      results.push([name, problem]);
    }
  }
  for (const { form, values, field, message } of cases.bad) {
    const name = `form: a bad ${field} is named beside it (${form} ${values.join(' ')})`;
    const expected = native(kovra, nativeArgs(form, values));
    await fill(page, form, values);
    const got = await pageState(page, form);
    const typed = form === 'convert' ? [values[1], values[2]] : [values[1], values[4]];
    const want = message || messageOf(expected.err);
    let problem = null;
    if (!message && expected.status === 0) problem = '  kovra accepts it';
    else if (got.errors[field] !== want || Object.keys(got.errors).length !== 1 || got.general.length) {
      problem = `  want:  ${want}\n  page:  ${JSON.stringify(got.errors)} ${JSON.stringify(got.general)}`;
    } else if (JSON.stringify(got.values) !== JSON.stringify(typed)) {
      problem = `  the fields changed: ${JSON.stringify(typed)} became ${JSON.stringify(got.values)}`;
    } else if (got.dates.length) problem = '  a result is shown beside the error';
    results.push([name, problem]);
  }
  // For the screenshot: a date each way, the second with its error beside the day.
  await fill(page, 'convert', ['1', '1', '139', 'AD']);
  await fill(page, 'egyptian', ['julian', '139', 'AD', '2', '30']);
  await fill(page, 'egyptian', ['julian', '139', 'AD', '7', '20']);
  await (await page.$('#form')).screenshot({ path: join(shots, 'form.png') });
  await fill(page, 'convert', ['1', '31', '139', 'AD']);
  await (await page.$('#convert-form')).screenshot({ path: join(shots, 'form-error.png') });
  return results;
}
