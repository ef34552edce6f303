// The form: one date at a time, both ways, through the same C++ entry points
// as `kovra convert` and `kovra egyptian` (their JSON output). A bad field
// gets the command's own message beside it; nothing typed is cleared.
'use strict';

(function () {
  const EGYPTIAN_MONTHS = [
    'I Akhet (Thoth)', 'II Akhet (Phaophi)', 'III Akhet (Hathyr)', 'IV Akhet (Choaik)',
    'I Peret (Tybi)', 'II Peret (Mecheir)', 'III Peret (Phamenoth)', 'IV Peret (Pharmouthi)',
    'I Shemu (Pachons)', 'II Shemu (Payni)', 'III Shemu (Epeiph)', 'IV Shemu (Mesore)',
    'The 5 Epagomenal Days',
  ];
  const JULIAN_MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
    'September', 'October', 'November', 'December'];
  const WEEKDAYS = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];

  function fillSelect(select, names) {
    names.forEach((name, i) => {
      const option = document.createElement('option');
      option.value = String(i + 1);
      option.textContent = `${i + 1} \u2014 ${name}`;
      select.appendChild(option);
    });
  }
  fillSelect(document.getElementById('convert-month'), EGYPTIAN_MONTHS);
  fillSelect(document.getElementById('egyptian-month'), JULIAN_MONTHS);

  // One instance of the program serves the form; it keeps nothing between calls.
  let programPromise = null;
  function program() {
    if (!programPromise) programPromise = window.kovraProgram({});
    return programPromise;
  }

  // A bare number takes the era chosen beside it; a year typed with its own
  // era ("44 BC") is passed on as typed.
  function yearArgument(text, era) {
    const year = text.trim();
    return /^[+-]?\d+$/.test(year) ? `${year} ${era === 'BC' ? 'B.C.' : 'A.D.'}` : year;
  }

  // The command's error line ("kovra: convert: day '31' is not ...; see
  // 'kovra --help'") names its field first.
  function fieldError(errors) {
    const line = errors.split('\n')[0]
      .replace(/^kovra: (convert|egyptian): /, '')
      .replace(/; see 'kovra --help'$/, '');
    const field = (line.match(/^(year|month|day)\b/) || [])[1] || null;
    const message = line.charAt(0).toUpperCase() + line.slice(1);
    return { field, message: message.endsWith('.') ? message : `${message}.` };
  }

  function clearErrors(form) {
    form.querySelectorAll('.error').forEach((p) => { p.textContent = ''; });
    form.querySelectorAll('[aria-invalid]').forEach((el) => el.removeAttribute('aria-invalid'));
  }

  function showError(form, prefix, errors, result) {
    const { field, message } = fieldError(errors);
    const place = field && document.getElementById(`${prefix}-${field}-error`);
    if (place) {
      place.textContent = message;
      document.getElementById(`${prefix}-${field}`).setAttribute('aria-invalid', 'true');
    } else {
      result.replaceChildren(paragraph('error', message));
    }
  }

  function paragraph(className, text) {
    const p = document.createElement('p');
    p.className = className;
    p.textContent = text;
    return p;
  }

  // A list of names and values; each value carries data-field for the tests.
  function details(rows) {
    const dl = document.createElement('dl');
    for (const [name, field, value] of rows) {
      const dt = document.createElement('dt');
      dt.textContent = name;
      const dd = document.createElement('dd');
      dd.dataset.field = field;
      dd.textContent = value;
      dl.append(dt, dd);
    }
    return dl;
  }

  const calendarDate = (d) => `${d.monthName} ${d.day}, ${d.year} ${d.era}`;
  const egyptianDate = (e) => `${e.monthName}, day ${e.day}, year ${e.year} of Nabonassar`;
  const weekday = (w) => (typeof w === 'number' ? WEEKDAYS[w] : w);

  async function run(form, prefix, call) {
    const result = document.getElementById(`${prefix}-result`);
    clearErrors(form);
    const kovra = await program();
    const status = call(kovra);
    const output = kovra.ccall('kovra_form_output', 'string', [], []);
    const errors = kovra.ccall('kovra_form_errors', 'string', [], []);
    if (status !== 0) {
      result.replaceChildren();
      showError(form, prefix, errors || 'The conversion failed.', result);
      return null;
    }
    return { result, answer: JSON.parse(output) };
  }

  document.getElementById('convert-form').addEventListener('submit', async (event) => {
    event.preventDefault();
    const form = event.currentTarget;
    const month = form.month.value;
    const day = form.day.value.trim();
    const year = yearArgument(form.year.value, form.era.value);
    const done = await run(form, 'convert', (kovra) => kovra.ccall('kovra_form_convert', 'number',
      ['string', 'string', 'string'], [month, day, year]));
    if (!done) return;
    const { result, answer } = done;
    const parts = [];
    if (answer.dates.length > 1) {
      parts.push(paragraph('note', 'This Egyptian date falls on January 1 of a Julian leap year, '
        + 'and again on December 31 of the same year: both days are given.'));
    }
    answer.dates.forEach((date, i) => {
      const block = details([
        ['Julian date', 'julian', calendarDate(date.julian)],
        ['Gregorian date', 'gregorian', calendarDate(date.gregorian)],
        ['Julian Day Number', 'julianDayNumber', String(date.julianDayNumber)],
        ['Day of the week', 'weekday', weekday(date.weekday)],
        ['Egyptian year', 'egyptianYear', `${date.egyptianYear} of Nabonassar`],
      ]);
      block.classList.add('date');
      block.dataset.date = String(i);
      parts.push(block);
    });
    result.replaceChildren(...parts);
  });

  document.getElementById('egyptian-form').addEventListener('submit', async (event) => {
    event.preventDefault();
    const form = event.currentTarget;
    const calendar = form.calendar.value;
    const year = yearArgument(form.year.value, form.era.value);
    const month = form.month.value;
    const day = form.day.value.trim();
    const done = await run(form, 'egyptian', (kovra) => kovra.ccall('kovra_form_egyptian', 'number',
      ['string', 'string', 'string', 'string'], [calendar, year, month, day]));
    if (!done) return;
    const { result, answer } = done;
    const block = details([
      ['Egyptian date', 'egyptian', egyptianDate(answer.egyptian)],
      ['Julian date', 'julian', calendarDate(answer.julian)],
      ['Gregorian date', 'gregorian', calendarDate(answer.gregorian)],
      ['Julian Day Number', 'julianDayNumber', String(answer.julianDayNumber)],
      ['Day of the week', 'weekday', weekday(answer.weekday)],
    ]);
    block.classList.add('date');
    result.replaceChildren(block);
  });
})();
