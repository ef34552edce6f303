// The form: one date at a time, both ways, through the command line's own
// entry (window.kovraCommand runs `kovra convert` or `kovra egyptian` with
// the argument list the fields make, in JSON). A bad field gets the
// command's own message beside it, quoting only what was typed; nothing
// typed is cleared. Every name in the lists comes from the program: the
// calendars, months and eras from its tables (kovra_page_names), the reigns
// from `kovra reigns`.
//
// A conversion's address: Convert writes the form's fields into the query
// string (?form=convert&calendar=egyptian&month=1&day=1&year=139&era=AD), and
// a page opened with one fills that form and converts it, so that a result
// can be cited.
'use strict';

(function () {
  const forms = {
    convert: document.getElementById('convert-form'),
    egyptian: document.getElementById('egyptian-form'),
  };
  // The fields each form writes into its address, in order; a field the
  // address lacks keeps its first value, so older addresses still open.
  const addressFields = {
    convert: ['calendar', 'month', 'day', 'year', 'era', 'reign'],
    egyptian: ['calendar', 'into', 'year', 'era', 'month', 'day', 'date'],
  };
  const WHOLE_DATES = ['jdn', 'iso'];

  // The program's names, read once it runs.
  let names = null;
  let reigns = [];
  // The form's one instance of the program; it keeps nothing between calls.
  let kovra = null;

  function options(select, entries) {
    select.replaceChildren(...entries.map(([value, text]) => {
      const option = document.createElement('option');
      option.value = value;
      option.textContent = text;
      return option;
    }));
  }
  const numbered = (list) => list.map((name, i) => [String(i + 1), `${i + 1} \u2014 ${name}`]);
  const calendarNamed = (name) => names.calendars.find((c) => c.name === name) || names.calendars[0];

  // The month list and the eras of the calendar chosen in the convert form;
  // the month and era chosen stay where the new lists hold them.
  function showCalendar() {
    const form = forms.convert;
    const calendar = calendarNamed(form.calendar.value);
    const month = form.month.value;
    options(form.month, numbered(calendar.months));
    if (month) form.month.value = month;
    const era = form.era;
    const chosen = era.value;
    era.querySelectorAll('option[data-era]').forEach((option) => option.remove());
    const reignOption = era.querySelector('option[value=reign]');
    for (const word of calendar.eras) {
      const option = document.createElement('option');
      option.value = word;
      option.dataset.era = '';
      option.textContent = `${word} (year of the era)`;
      era.insertBefore(option, reignOption);
    }
    // The Canon of Kings counts Egyptian years only.
    reignOption.disabled = calendar.name !== names.calendars[0].name;
    era.value = [...era.options].some((o) => o.value === chosen && !o.disabled) ? chosen : 'AD';
    showEra();
  }
  function showEra() {
    forms.convert.reign.hidden = forms.convert.era.value !== 'reign';
  }
  function showDateForm() {
    const form = forms.egyptian;
    const whole = WHOLE_DATES.includes(form.calendar.value);
    form.querySelector('.calendar-date').hidden = whole;
    form.querySelector('.whole-date').hidden = !whole;
  }

  // The minus sign (U+2212), as the era list itself writes "−746", is read
  // as the hyphen-minus the command takes.
  const withMinus = (text) => text.replace(/^\u2212/, '-');

  // A year as the command reads it, from the number typed and the count
  // chosen beside it: "139 A.D.", a year of an era, "year 9 of" a reign, and
  // for the astronomical count "+0" or "-746": its years carry a sign, and
  // year 0 (1 B.C.) is one of them.
  function yearArgument(typed, era, reign) {
    const year = withMinus(typed);
    if (era === 'AD' || era === 'BC') return `${year} ${era === 'BC' ? 'B.C.' : 'A.D.'}`;
    if (era === 'astronomical') return /^[+-]/.test(year) ? year : `+${year}`;
    if (era === 'reign') return `year ${year} of ${reign}`;
    return `${year} ${era}`;
  }

  // A text quoted in a message: its first 40 characters, as the command quotes.
  function quoted(text) {
    const characters = [...text];
    return `'${characters.slice(0, 40).join('')}${characters.length > 40 ? '...' : ''}'`;
  }

  // The year field holds a whole number; the count goes in the list beside
  // it. A year typed with an era or reign of its own ("44 BC") is an error,
  // so that the list never says one era while the program reads another;
  // so is a sign beside any count but the astronomical one, whose years it
  // marks. Null when the year may go to the command.
  function yearProblem(typed, era) {
    const [, sign, rest] = /^([+\-\u2212]?)\d+\s*(.*)$/u.exec(typed) || [];
    if (rest === undefined) return `Year ${quoted(typed)} is not a whole number such as 139.`;
    if (rest) {
      if (/^\p{L}/u.test(rest) && kovra.ccall('kovra_page_names_era', 'number', ['string'], [rest])) {
        return `Year ${quoted(typed)}: type the number only, and choose the era in the list beside it.`;
      }
      return `Year ${quoted(typed)} is not a whole number such as 139.`;
    }
    if (sign && era !== 'astronomical') {
      return `Year ${quoted(typed)} has a sign, which belongs to the astronomical count (−746 is 747 B.C.): `
        + 'choose astronomical in the list beside it, or type the year without its sign.';
    }
    return null;
  }

  // The command's error line ("kovra: convert: day '31' is not ...; see
  // 'kovra --help'") names its field first; a date outside the years names
  // none, and is shown beside the year in both forms.
  function fieldError(errors, typedYear, yearText) {
    let line = errors.split('\n')[0]
      .replace(/^kovra: (convert|egyptian): /, '')
      .replace(/; see 'kovra --help'$/, '');
    line = line.split(`'${yearText}'`).join(`'${typedYear}'`);
    const field = (line.match(/^(year|month|day)\b/) || [])[1]
      || (/ lies outside | of the Canon| the Canon |^era /.test(line) ? 'year' : null);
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
  // Rows without a value (a field the answer leaves null) are left out.
  function details(rows) {
    const dl = document.createElement('dl');
    for (const [name, field, value] of rows) {
      if (value === null || value === undefined || value === '') continue;
      const dt = document.createElement('dt');
      dt.textContent = name;
      const dd = document.createElement('dd');
      dd.dataset.field = field;
      dd.textContent = value;
      dl.append(dt, dd);
    }
    return dl;
  }

  // A "Copy" button that puts the result's lines on the clipboard. Where the
  // browser does not allow that, the lines are shown selected in a box of
  // their own, for the user to copy with the keyboard or the menu.
  function copyButton(text) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'copy';
    button.textContent = 'Copy';
    button.addEventListener('click', async () => {
      try {
        await navigator.clipboard.writeText(text);
        button.textContent = 'Copied';
        setTimeout(() => { button.textContent = 'Copy'; }, 2000);
      } catch {
        copyByHand(button, text);
      }
    });
    return button;
  }

  function copyByHand(button, text) {
    const result = button.parentElement;
    let box = result.querySelector('textarea.copy-text');
    if (!box) {
      const note = paragraph('copy-note', 'The browser does not let this page use the clipboard. The lines are '
        + 'selected below: copy them with Ctrl+C (\u2318C on a Mac) or the menu.');
      note.id = `${result.id}-copy-note`;
      box = document.createElement('textarea');
      box.className = 'copy-text';
      box.readOnly = true;
      box.rows = Math.min(text.split('\n').length, 12);
      box.setAttribute('aria-label', 'The result\'s lines, to copy');
      box.setAttribute('aria-describedby', note.id);
      box.value = text;
      button.after(note, box);
    }
    box.focus();
    box.select();
  }

  function showResult(result, parts, copyLines) {
    const lines = [...copyLines, window.location.href];
    result.replaceChildren(...parts, copyButton(lines.join('\n')));
  }

  const calendarDate = (d) => `${d.monthName} ${d.day}, ${d.year} ${d.era}`;
  const textOf = (dl) => [...dl.querySelectorAll('dt')].map((dt) => `${dt.textContent}: ${dt.nextSibling.textContent}`);
  const reignText = (reign) => (reign ? `${reign.name}, year ${reign.year}` : null);
  // The rows of the eras and the reign that every day of an answer carries.
  function eraRows(day) {
    const [nabonassar, philip] = names.calendars[0].eras;
    return [
      [`${nabonassar} year`, 'nabonassarYear', day.nabonassarYear === null ? null : String(day.nabonassarYear)],
      [`${philip} year`, 'philipYear', day.philipYear === null ? null : String(day.philipYear)],
      ['Reign of the Canon', 'reign', reignText(day.reign)],
    ];
  }
  // The rows of a date of a calendar of months: its season, Greek or Coptic
  // name and named day, where the calendar has them.
  const monthRows = (date) => [
    ['Season', 'season', date.season],
    ['Greek name', 'greekName', date.greekName],
    ['Coptic name', 'copticName', date.copticName],
    ['Named day', 'dayName', date.dayName],
  ];

  function writeAddress(prefix) {
    const form = forms[prefix];
    const query = new URLSearchParams({ form: prefix });
    for (const field of addressFields[prefix]) {
      const element = form.elements[field];
      // Only the fields in sight make the conversion.
      if (element instanceof Element && element.closest('[hidden]')) continue;
      query.set(field, element.value.trim());
    }
    history.replaceState(null, '', `${location.pathname}?${query}`);
  }

  // Runs the command and returns its JSON answer, or null after showing the
  // errors beside the field they name (`field` for a message naming none).
  function run(prefix, args, typedYear, yearText, fallbackField) {
    const result = document.getElementById(`${prefix}-result`);
    const { status, out, err } = window.kovraCommand(kovra, args);
    writeAddress(prefix);
    if (status !== 0) {
      const { field, message } = fieldError(err || 'The conversion failed.', typedYear, yearText);
      const where = fallbackField || field;
      if (where) markField(prefix, where, message);
      else result.replaceChildren(paragraph('error', message));
      return null;
    }
    return JSON.parse(out);
  }

  // The typed fields that must not be empty, checked before the command runs.
  function typedFields(prefix, fields) {
    const form = forms[prefix];
    const era = form.elements.era.value;
    const typed = {};
    let missing = false;
    for (const field of fields) {
      typed[field] = form.elements[field].value.trim();
      if (!typed[field]) {
        markField(prefix, field, field === 'date' ? 'Enter the date.' : `Enter the ${field}.`);
        missing = true;
      }
    }
    const problem = !missing && typed.year !== undefined && yearProblem(typed.year, era);
    if (problem) {
      markField(prefix, 'year', problem);
      missing = true;
    }
    return missing ? null : typed;
  }

  function startConversion(prefix) {
    clearErrors(forms[prefix]);
    document.getElementById(`${prefix}-result`).replaceChildren();
  }

  function convertEgyptian() {
    const form = forms.convert;
    startConversion('convert');
    const typed = typedFields('convert', ['year', 'day']);
    if (!typed) return;
    const calendar = calendarNamed(form.calendar.value);
    const yearText = yearArgument(typed.year, form.era.value, form.reign.value);
    const answer = run('convert', ['convert', `--calendar=${calendar.name}`, '--format=json', '--',
      form.month.value, typed.day, yearText], typed.year, yearText);
    if (!answer) return;
    const date = answer[calendar.name];
    const julianYear = answer.year.era === 'A.D.' || answer.year.era === 'B.C.';
    const asked = `${date.monthName}, day ${date.day}, in the ${julianYear ? 'Julian year' : 'year'} `
      + `${answer.year.number} ${answer.year.era}`;
    const parts = [paragraph('asked', asked)];
    if (answer.dates.length > 1) {
      parts.push(paragraph('note', 'This date falls on January 1 of a Julian leap year, '
        + 'and again on December 31 of the same year: both days are given.'));
    }
    const copy = [asked];
    const ownYear = `${calendar.name}Year`;
    answer.dates.forEach((day, i) => {
      const block = details([
        ['Julian date', 'julian', calendarDate(day.julian)],
        ['Gregorian date', 'gregorian', calendarDate(day.gregorian)],
        ['ISO date (Gregorian)', 'iso', day.gregorian.iso],
        ['Julian Day Number', 'julianDayNumber', String(day.julianDayNumber)],
        ['Day of the week', 'weekday', day.weekday],
        [`${calendar.title} year`, 'ownYear', `${day[ownYear]}${day.proleptic ? ' (proleptic)' : ''}`],
        ...monthRows(date),
        ...eraRows(day),
      ]);
      block.classList.add('date');
      block.dataset.date = String(i);
      parts.push(block);
      copy.push(...textOf(block));
    });
    showResult(document.getElementById('convert-result'), parts, copy);
    window.kovraMarkYear(answer.dates[0].nabonassarYear);
  }

  function convertCalendarDate() {
    const form = forms.egyptian;
    startConversion('egyptian');
    const given = form.calendar.value;
    const calendar = calendarNamed(form.into.value);
    const head = ['egyptian', `--calendar=${calendar.name}`, '--format=json'];
    let answer;
    if (WHOLE_DATES.includes(given)) {
      const typed = typedFields('egyptian', ['date']);
      if (!typed) return;
      answer = run('egyptian', [...head, `--${given}=${withMinus(typed.date)}`], typed.date, withMinus(typed.date), 'date');
    } else {
      const typed = typedFields('egyptian', ['year', 'day']);
      if (!typed) return;
      const yearText = yearArgument(typed.year, form.era.value);
      answer = run('egyptian', [...head, `--${given}`, '--', yearText, form.month.value, typed.day],
        typed.year, yearText);
    }
    if (!answer) return;
    const date = answer[calendar.name];
    const block = details([
      [`${calendar.title} date`, 'egyptian', `${calendar.title} year ${date.year}, ${date.monthName}, day ${date.day}`],
      ['Julian date', 'julian', calendarDate(answer.julian)],
      ['Gregorian date', 'gregorian', calendarDate(answer.gregorian)],
      ['ISO date (Gregorian)', 'iso', answer.gregorian.iso],
      ['Julian Day Number', 'julianDayNumber', String(answer.julianDayNumber)],
      ['Day of the week', 'weekday', answer.weekday],
      ...monthRows(date),
      ...eraRows(date),
    ]);
    block.classList.add('date');
    showResult(document.getElementById('egyptian-result'), [block], textOf(block));
    window.kovraMarkYear(date.nabonassarYear);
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
  forms.convert.calendar.addEventListener('change', showCalendar);
  forms.convert.era.addEventListener('change', showEra);
  forms.egyptian.addEventListener('change', showDateForm);

  // Sets a field to a value from an address; false when a list has no such
  // choice (or has it but not for the calendar chosen), which leaves it as it was.
  function setField(element, value) {
    if (element instanceof RadioNodeList || element.tagName === 'SELECT') {
      const choices = element instanceof RadioNodeList ? [...element] : [...element.options];
      if (!choices.some((choice) => choice.value === value && !choice.disabled)) return false;
    }
    element.value = value;
    return true;
  }

  // Where a list's error is shown: the era and the reign beside the year.
  const errorPlaces = { era: 'year', reign: 'year' };
  const listTitles = { calendar: 'Calendar', into: 'Calendar', month: 'Month', era: 'Count of the year', reign: 'Reign' };

  // A page opened with an address fills its form and converts it. A value
  // that none of its list's choices has is named beside its field, and
  // nothing is converted: another date in its place would pass for the one cited.
  function openAddress() {
    const query = new URLSearchParams(location.search);
    const prefix = query.get('form');
    if (!Object.hasOwn(forms, prefix)) return;
    const form = forms[prefix];
    const unknown = [];
    for (const field of addressFields[prefix]) {
      const value = query.get(field);
      if (value === null) continue;
      if (!setField(form.elements[field], value)) unknown.push([field, value]);
      // The calendar decides the months and eras there are to choose from.
      if (prefix === 'convert' && field === 'calendar') showCalendar();
    }
    showEra();
    showDateForm();
    // Only the fields in sight make the conversion.
    const inSight = unknown.filter(([field]) => {
      const element = form.elements[field];
      return !(element instanceof Element && element.closest('[hidden]'));
    });
    if (!inSight.length) {
      runners[prefix]();
      return;
    }
    const messages = {};
    for (const [field, value] of inSight) {
      const place = errorPlaces[field] || field;
      const text = `${listTitles[field]} ${quoted(value)} from the address is not in the list.`;
      messages[place] = messages[place] ? `${messages[place]} ${text}` : text;
      const element = form.elements[field];
      if (element instanceof Element) element.setAttribute('aria-invalid', 'true');
    }
    for (const [place, text] of Object.entries(messages)) {
      document.getElementById(`${prefix}-${place}-error`).textContent = text;
    }
  }

  // Each step a task of its own, so that the page answers between them.
  const nextTask = () => new Promise((resolve) => { setTimeout(resolve, 0); });
  window.kovraProgram({}).then(async (program) => {
    kovra = program;
    await nextTask();
    names = JSON.parse(kovra.ccall('kovra_page_names', 'string', [], []));
    await nextTask();
    const reignList = window.kovraCommand(kovra, ['reigns', '--format=json']).out;
    await nextTask();
    reigns = reignList.split('\n').filter(Boolean).map((line) => JSON.parse(line));
    const calendars = names.calendars.map((c) => [c.name, c.title]);
    options(forms.convert.calendar, calendars);
    options(forms.egyptian.into, calendars);
    options(forms.convert.reign, reigns.map((r) => [r.name, `${r.name} (${r.years} year${r.years === 1 ? '' : 's'})`]));
    options(forms.egyptian.month, numbered(names.julianMonths));
    showCalendar();
    showDateForm();
    document.querySelectorAll('#convert-form button[type=submit], #egyptian-form button[type=submit]')
      .forEach((button) => { button.disabled = false; });
    window.kovraStarted();
    window.kovraFormProgram = kovra;
    document.dispatchEvent(new Event('kovra-form-ready'));
    openAddress();
    window.kovraFormReady = true;
  }, () => { /* the status line says why */ });
})();
