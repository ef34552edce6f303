// The form: one date at a time, both ways, through the same C++ entry points
// as `kovra convert` and `kovra egyptian` (their JSON output). A bad field
// gets the command's own message beside it, quoting only what was typed;
// nothing typed is cleared. The month lists come from the program's tables.
//
// A conversion's address: Convert writes the form's fields into the query
// string (?form=convert&month=1&day=1&year=139&era=AD), and a page opened
// with one fills that form and converts it, so that a result can be cited.
'use strict';

(function () {
  const forms = {
    convert: document.getElementById('convert-form'),
    egyptian: document.getElementById('egyptian-form'),
  };
  // The fields each form writes into its address, in order.
  const addressFields = {
    convert: ['month', 'day', 'year', 'era'],
    egyptian: ['calendar', 'year', 'era', 'month', 'day'],
  };

  function fillSelect(select, names) {
    select.replaceChildren(...names.map((name, i) => {
      const option = document.createElement('option');
      option.value = String(i + 1);
      option.textContent = `${i + 1} \u2014 ${name}`;
      return option;
    }));
  }

  const monthNames = (kovra, table) => kovra.ccall('kovra_month_names', 'string', ['number'], [table])
    .split('\n').slice(0, -1);

  // The era goes in the list beside the year: a year typed with an era of its
  // own ("44 BC") is an error, so that the list never says one era while the
  // program reads another.
  const YEAR_WITH_ERA = /^[+-]?\d+\s*[.]?\s*[A-Za-z]/;
  const eraText = (era) => (era === 'BC' ? 'B.C.' : 'A.D.');

  // The command's error line ("kovra: convert: day '31' is not ...; see
  // 'kovra --help'") names its field first; a date outside the years names
  // none, and is shown beside the year in both forms.
  function fieldError(errors, typedYear, yearArgument) {
    let line = errors.split('\n')[0]
      .replace(/^kovra: (convert|egyptian): /, '')
      .replace(/; see 'kovra --help'$/, '');
    line = line.split(`'${yearArgument}'`).join(`'${typedYear}'`);
    const field = (line.match(/^(year|month|day)\b/) || [])[1] || (/ lies outside /.test(line) ? 'year' : null);
    const message = line.charAt(0).toUpperCase() + line.slice(1);
    return { field, message: message.endsWith('.') ? message : `${message}.` };
  }

  function clearErrors(form) {
    form.querySelectorAll('.error').forEach((p) => { p.textContent = ''; });
    form.querySelectorAll('[aria-invalid]').forEach((el) => el.removeAttribute('aria-invalid'));
  }

  function markField(prefix, field, message) {
    document.getElementById(`${prefix}-${field}-error`).textContent = message;
    document.getElementById(`${prefix}-${field}`).setAttribute('aria-invalid', 'true');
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

  // A "Copy" button that puts the result's lines on the clipboard.
  function copyButton(text) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'copy';
    button.textContent = 'Copy';
    button.addEventListener('click', async () => {
      try {
        await navigator.clipboard.writeText(text);
        button.textContent = 'Copied';
      } catch {
        button.textContent = 'Copy failed';
      }
      setTimeout(() => { button.textContent = 'Copy'; }, 2000);
    });
    return button;
  }

  function showResult(result, parts, copyLines) {
    const lines = [...copyLines, window.location.href];
    result.replaceChildren(...parts, copyButton(lines.join('\n')));
  }

  const calendarDate = (d) => `${d.monthName} ${d.day}, ${d.year} ${d.era}`;
  const egyptianDate = (e) => `${e.monthName}, day ${e.day}, year ${e.year} of Nabonassar`;
  const textOf = (dl) => [...dl.querySelectorAll('dt')].map((dt) => `${dt.textContent}: ${dt.nextSibling.textContent}`);

  // The form's one instance of the program; it keeps nothing between calls.
  let kovra = null;

  function writeAddress(prefix) {
    const form = forms[prefix];
    const query = new URLSearchParams({ form: prefix });
    for (const field of addressFields[prefix]) query.set(field, form.elements[field].value.trim());
    history.replaceState(null, '', `${location.pathname}?${query}`);
  }

  // Checks the typed fields, runs the command, and returns its JSON answer,
  // or null after showing the errors.
  function convert(prefix, call) {
    const form = forms[prefix];
    const result = document.getElementById(`${prefix}-result`);
    clearErrors(form);
    result.replaceChildren();
    const typed = { day: form.day.value.trim(), year: form.year.value.trim() };
    let missing = false;
    for (const field of ['year', 'day']) {
      if (!typed[field]) {
        markField(prefix, field, `Enter the ${field}.`);
        missing = true;
      }
    }
    if (!missing && YEAR_WITH_ERA.test(typed.year)) {
      markField(prefix, 'year', `Year '${typed.year}': type the number only, and choose the era in the list beside it.`);
      missing = true;
    }
    if (missing) return null;
    const yearArgument = `${typed.year} ${eraText(form.era.value)}`;
    const status = call(yearArgument);
    const output = kovra.ccall('kovra_form_output', 'string', [], []);
    const errors = kovra.ccall('kovra_form_errors', 'string', [], []);
    writeAddress(prefix);
    if (status !== 0) {
      const { field, message } = fieldError(errors || 'The conversion failed.', typed.year, yearArgument);
      if (field) markField(prefix, field, message);
      else result.replaceChildren(paragraph('error', message));
      return null;
    }
    return JSON.parse(output);
  }

  function convertEgyptian() {
    const form = forms.convert;
    const answer = convert('convert', (year) => kovra.ccall('kovra_form_convert', 'number',
      ['string', 'string', 'string'], [form.month.value, form.day.value.trim(), year]));
    if (!answer) return;
    const asked = `${answer.egyptian.monthName}, day ${answer.egyptian.day}, `
      + `in the Julian year ${answer.year.number} ${answer.year.era}`;
    const parts = [paragraph('asked', asked)];
    if (answer.dates.length > 1) {
      parts.push(paragraph('note', 'This Egyptian date falls on January 1 of a Julian leap year, '
        + 'and again on December 31 of the same year: both days are given.'));
    }
    const copy = [asked];
    answer.dates.forEach((date, i) => {
      const block = details([
        ['Julian date', 'julian', calendarDate(date.julian)],
        ['Gregorian date', 'gregorian', calendarDate(date.gregorian)],
        ['Julian Day Number', 'julianDayNumber', String(date.julianDayNumber)],
        ['Day of the week', 'weekday', date.weekday],
        ['Egyptian year', 'egyptianYear', `${date.egyptianYear} of Nabonassar`],
      ]);
      block.classList.add('date');
      block.dataset.date = String(i);
      parts.push(block);
      copy.push(...textOf(block));
    });
    showResult(document.getElementById('convert-result'), parts, copy);
  }

  function convertCalendarDate() {
    const form = forms.egyptian;
    const answer = convert('egyptian', (year) => kovra.ccall('kovra_form_egyptian', 'number',
      ['string', 'string', 'string', 'string'], [form.calendar.value, year, form.month.value, form.day.value.trim()]));
    if (!answer) return;
    const block = details([
      ['Egyptian date', 'egyptian', egyptianDate(answer.egyptian)],
      ['Julian date', 'julian', calendarDate(answer.julian)],
      ['Gregorian date', 'gregorian', calendarDate(answer.gregorian)],
      ['Julian Day Number', 'julianDayNumber', String(answer.julianDayNumber)],
      ['Day of the week', 'weekday', answer.weekday],
    ]);
    block.classList.add('date');
    showResult(document.getElementById('egyptian-result'), [block], textOf(block));
  }

  const runners = { convert: convertEgyptian, egyptian: convertCalendarDate };

  for (const [prefix, form] of Object.entries(forms)) {
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      if (kovra) runners[prefix]();
    });
    // A result answers the fields as they were: an edit clears it.
    const clearResult = () => { document.getElementById(`${prefix}-result`).replaceChildren(); };
    form.addEventListener('input', clearResult);
    form.addEventListener('change', clearResult);
  }

  // A page opened with an address fills its form and converts it.
  function openAddress() {
    const query = new URLSearchParams(location.search);
    const prefix = query.get('form');
    if (!Object.hasOwn(forms, prefix)) return;
    const form = forms[prefix];
    for (const field of addressFields[prefix]) {
      const value = query.get(field);
      if (value === null) continue;
      const element = form.elements[field];
      if (element instanceof RadioNodeList || element.tagName === 'SELECT') {
        const choices = element instanceof RadioNodeList ? [...element] : [...element.options];
        if (choices.some((choice) => choice.value === value)) element.value = value;
      } else {
        element.value = value;
      }
    }
    runners[prefix]();
  }

  window.kovraProgram({}).then((program) => {
    kovra = program;
    fillSelect(document.getElementById('convert-month'), monthNames(kovra, 0));
    fillSelect(document.getElementById('egyptian-month'), monthNames(kovra, 1));
    document.querySelectorAll('#convert-form button[type=submit], #egyptian-form button[type=submit]')
      .forEach((button) => { button.disabled = false; });
    window.kovraStarted();
    openAddress();
    window.kovraFormReady = true;
  }, () => { /* the status line says why */ });
})();
