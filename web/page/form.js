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
//
// The typed date is one line handed to the command's batch (`kovra convert
// --batch`, `kovra egyptian --julian --batch`, ...), so that the field reads
// every form a batch line may hold, and a bad one gets the batch's message.
// Every result shows its day in each calendar, as `kovra egyptian --jdn`
// gives it in each, with a link that opens that calendar's form filled in.
//
// The results themselves are made by kovraFormResults, apart from the
// fields: the page uses it, and so does the build (web/build/prerender.mjs),
// which runs it in node, with the same program, on the filled-in example, so
// that the page opens with that example's answer before its program has come.
'use strict';

// The results of the form, made from the program's answers. `doc` makes the
// elements; `kovra` is a program of the command line's entry and `command`
// runs one command in it (window.kovraCommand); `base` begins the addresses
// of the "convert back" links (the page's path; empty at build time, where
// an address of the query alone opens the same page).
// eslint-disable-next-line no-unused-vars
function kovraFormResults(doc, kovra, command, base) {
  const WHOLE_DATES = ['jdn', 'iso'];
  // The days `kovra egyptian` is given in, as its options name them.
  const GIVEN_DAYS = ['julian', 'gregorian', ...WHOLE_DATES];
  const givenTitles = {
    julian: 'Julian', gregorian: 'Gregorian (proleptic)', jdn: 'a Julian Day Number', iso: 'an ISO date (Gregorian)',
  };

  // The program's names, read by load().
  let names = null;
  let reigns = [];
  // The calendars a date may be given in, the other names --calendar takes
  // among them ({ name, title, months, eras, of: the calendar it names }),
  // and the emperors' list of each calendar that counts their years.
  let dateCalendars = [];
  const emperorsOf = {};

  const calendarNamed = (name) => dateCalendars.find((c) => c.name === name) || dateCalendars[0];
  // The key of a calendar's object and columns in the command's JSON.
  const keyOf = (calendar) => calendar.of || calendar.name;

  function paragraph(className, text) {
    const p = doc.createElement('p');
    p.className = className;
    p.textContent = text;
    return p;
  }

  // A list of names and values; each value carries data-field for the tests.
  // Rows without a value (a field the answer leaves null) are left out.
  function details(rows) {
    const dl = doc.createElement('dl');
    for (const [name, field, value] of rows) {
      if (value === null || value === undefined || value === '') continue;
      const dt = doc.createElement('dt');
      dt.textContent = name;
      const dd = doc.createElement('dd');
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
    const button = doc.createElement('button');
    button.type = 'button';
    button.className = 'copy';
    button.textContent = 'Copy';
    wireCopy(button, text);
    return button;
  }
  // The button copies `text` when pressed.
  function wireCopy(button, text) {
    button.addEventListener('click', async () => {
      try {
        await navigator.clipboard.writeText(text);
        button.textContent = 'Copied';
        setTimeout(() => { button.textContent = 'Copy'; }, 2000);
      } catch {
        copyByHand(button, text);
      }
    });
  }

  function copyByHand(button, text) {
    const result = button.parentElement;
    let box = result.querySelector('textarea.copy-text');
    if (!box) {
      const note = paragraph('copy-note', 'The browser does not let this page use the clipboard. The lines are '
        + 'selected below: copy them with Ctrl+C (\u2318C on a Mac) or the menu.');
      note.id = `${result.id}-copy-note`;
      box = doc.createElement('textarea');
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

  // A result's parts and its Copy button, whose lines end with the address
  // of the page that shows it.
  function resultParts(parts, copyLines, address) {
    return [...parts, copyButton([...copyLines, address].join('\n'))];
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

  // The notes an answer of convert carries above its days: the night
  // between two days, a date that falls twice in the year asked, the
  // documents' date of an emperor's year read in the Canon's count.
  function answerNotes(answer, gregorianYear) {
    const notes = [];
    if (answer.dates.some((day) => day.night)) {
      notes.push(paragraph('note', 'The night between two days: its evening belongs to the first day, '
        + 'its morning to the second; both days are given.'));
    } else if (answer.dates.length > 1) {
      notes.push(paragraph('note', `This date falls on January 1 of a ${gregorianYear ? 'Gregorian' : 'Julian'} `
        + 'leap year, and again on December 31 of the same year: both days are given.'));
    }
    if (answer.documents) notes.push(paragraph('note', answer.documents.note));
    return notes;
  }
  const nightText = (night) => (night ? `the ${night} of the night` : null);

  // --- the typed date ---------------------------------------------------------

  // One run of the command with `line` as the whole of its standard input:
  // { status, out, err } as the command wrote them.
  function commandOnLine(args, line) {
    const packed = new TextEncoder().encode(args.map((arg) => `${arg}\0`).join(''));
    const place = kovra._malloc(packed.length);
    kovra.HEAPU8.set(packed, place);
    const status = kovra.ccall('kovra_run_command_on_line', 'number', ['number', 'number', 'string'],
      [place, args.length, line]);
    kovra._free(place);
    return {
      status,
      out: kovra.ccall('kovra_line_output', 'string', [], []),
      err: kovra.ccall('kovra_line_errors', 'string', [], []),
    };
  }

  // The command and options that read the calendar's date as a batch line.
  function lineCommand(calendar) {
    if (GIVEN_DAYS.includes(calendar)) return ['egyptian', `--${calendar}`, '--batch', '--format=json'];
    return ['convert', '--batch', `--calendar=${calendar}`, '--format=json'];
  }

  // A batch's message as a sentence: "Day '40' is not a day of ...".
  const sentence = (line) => {
    const message = line.charAt(0).toUpperCase() + line.slice(1);
    return message.endsWith('.') ? message : `${message}.`;
  };

  // The answer of one typed date: { error } with the message for the field,
  // or { parts, copy, year } (the Egyptian year to mark on the chart).
  function typedAnswer(calendar, line) {
    const { out, err } = commandOnLine(lineCommand(calendar), line);
    const records = out.split('\n').filter(Boolean);
    if (!records.length) {
      // A line whose first non-blank is # is a comment to the batch; a
      // failure of the command itself says so on its error stream.
      return { error: err ? sentence(err.split('\n')[0].replace(/^kovra: /, ''))
        : 'A line that begins with # is a comment, which the batch skips: enter the date.' };
    }
    const answer = JSON.parse(records[0]);
    if (answer.error) return { error: sentence(answer.error) };
    const days = answer.dates || [answer];
    const parts = [];
    const copy = [];
    if (answer.dates) {
      const given = calendarNamed(calendar);
      const asked = `${given.title}: ${line}`;
      parts.push(paragraph('asked', asked), ...answerNotes(answer, /\bgregorian\b/i.test(line)));
      copy.push(asked);
    }
    const every = everyCalendar(days);
    parts.push(every.part);
    copy.push(...every.lines);
    return { parts, copy, year: days[0].nabonassarYear ?? (days[0].egyptian || {}).nabonassarYear };
  }

  // --- every calendar at once -------------------------------------------------

  const westernDate = (d) => `${d.monthName} ${d.day}, ${d.year} ${d.era}`;
  const eraArgument = (era) => (era === 'B.C.' ? 'BC' : 'AD');

  // The address of a form filled in with the day in one calendar.
  function addressOf(fields) {
    return `${base}?${new URLSearchParams(fields)}`;
  }
  // A day of a calendar of months back into the convert form: by the
  // calendar's own year where its era has begun, else by the Julian year in
  // which the date falls (where a date falls twice in it, both days come back).
  function convertBack(calendar, date, julian) {
    const fields = { form: 'convert', calendar: calendar.name, month: date.month, day: date.day };
    // A day of Roman Egypt goes back as the documents date it, by the emperor's year.
    if (emperorsOf[calendar.name] && date.emperors.length) {
      Object.assign(fields, { year: date.emperors[0].year, era: 'emperor', emperor: date.emperors[0].name });
    } else if (date.year >= 1) Object.assign(fields, { year: date.year, era: calendar.eras[0] });
    else Object.assign(fields, { year: julian.year, era: eraArgument(julian.era) });
    return addressOf(fields);
  }
  function westernBack(given, d) {
    return addressOf({ form: 'egyptian', calendar: given, into: 'egyptian', year: d.year, era: eraArgument(d.era),
      month: d.month, day: d.day });
  }
  const wholeBack = (given, date) => addressOf({ form: 'egyptian', calendar: given, into: 'egyptian', date });

  const emperorsText = (list) => list.map((e) => `${e.name} year ${e.year}`).join('; ');

  // The rows of one day: [calendar, its key for the tests, the date, the
  // lines under it, the address of its form filled in].
  function dayRows(jdn) {
    const answers = {};
    for (const calendar of names.calendars) {
      answers[calendar.name] = JSON.parse(command(kovra,
        ['egyptian', `--calendar=${calendar.name}`, '--format=json', `--jdn=${jdn}`]).out);
    }
    const any = answers[names.calendars[0].name];
    const rows = [];
    for (const calendar of dateCalendars) {
      const date = answers[keyOf(calendar)][keyOf(calendar)];
      const under = [];
      if (calendar.name === names.calendars[0].name) {
        const [nabonassar, philip] = calendar.eras;
        // The second era begins later: before it the day has no year of it.
        under.push([[nabonassar, date.nabonassarYear], [philip, date.philipYear]]
          .filter(([, year]) => year !== null).map(([era, year]) => `${era} year ${year}`).join(', '));
        if (date.reign) under.push(`Canon of Kings: ${date.reign.name} year ${date.reign.year}`);
      } else if (emperorsOf[calendar.name] && date.emperors.length) {
        under.push(`Emperors' years, as the documents count them: ${emperorsText(date.emperors)}`);
      }
      rows.push([calendar.title, calendar.name,
        `${calendar.title} year ${date.year}, ${calendar.months[date.month - 1]}, day ${date.day}`
          + `${date.proleptic ? ' (proleptic)' : ''}`,
        under, convertBack(calendar, date, any.julian)]);
    }
    rows.push(['Julian', 'julian', westernDate(any.julian), [], westernBack('julian', any.julian)]);
    rows.push(['Gregorian', 'gregorian', westernDate(any.gregorian), [], westernBack('gregorian', any.gregorian)]);
    rows.push(['ISO date', 'iso', any.gregorian.iso, [], wholeBack('iso', any.gregorian.iso)]);
    rows.push(['Julian Day Number', 'jdn', String(any.julianDayNumber), [], wholeBack('jdn', String(any.julianDayNumber))]);
    rows.push(['Day of the week', 'weekday', any.weekday, [], null]);
    return rows;
  }

  // A table of each day in every calendar, and its lines for the copy.
  function everyCalendar(days) {
    const part = doc.createElement('div');
    part.className = 'every-calendar';
    const lines = [];
    days.forEach((day, i) => {
      const table = doc.createElement('table');
      table.className = 'calendars';
      table.dataset.jdn = String(day.julianDayNumber);
      const caption = doc.createElement('caption');
      caption.textContent = `${days.length > 1 ? `Day ${i + 1}` : 'The day'}${day.night ? ` (${nightText(day.night)})` : ''}`
        + ' in every calendar';
      table.append(caption);
      lines.push(caption.textContent);
      for (const [title, key, text, under, back] of dayRows(day.julianDayNumber)) {
        const row = table.insertRow();
        const th = doc.createElement('th');
        th.scope = 'row';
        th.textContent = title;
        const td = row.insertCell();
        row.prepend(th);
        const date = doc.createElement('span');
        date.className = 'calendar-day';
        date.dataset.calendar = key;
        date.textContent = text;
        td.append(date);
        if (back) {
          const link = doc.createElement('a');
          link.href = back;
          link.className = 'back';
          link.dataset.calendar = key;
          link.textContent = 'convert back';
          link.setAttribute('aria-label', `Convert back: the ${title} date in its form`);
          td.append(' ', link);
        }
        for (const line of under) td.append(paragraph('under', line));
        lines.push(`${title}: ${[text, ...under].join('; ')}`);
      }
      part.append(table);
    });
    return { part, lines };
  }

  // --- the examples ---------------------------------------------------------

  // Days the sources date, each written back as they write it, from the
  // program's own answer for the day (its names, reigns and eras): the
  // Canopus decree by the Canon's reign, a day by the era of the first
  // calendar, a papyrus's day by the emperor's year, a Coptic feast by the
  // Gregorian year, a night of the Almagest, an Ethiopian new year, a day
  // of the Julian year.
  const EXAMPLES = [
    ['egyptian', 1634559, (e) => `${e.greekName} ${e.day} year ${e.reign.year} of ${e.reign.name}`],
    ['egyptian', 1772192, (e) => `${e.season} ${e.day} ${e.year} ${names.calendars[0].eras[0]}`],
    ['alexandrian', 1764439, (a) => `${a.monthName} ${a.day} year ${a.emperors[0].year} of ${a.emperors[0].name}`],
    ['coptic', 2460683, (a, day) => `${a.copticName} ${a.day} ${day.gregorian.year} Gregorian`],
    ['egyptian', 1772056, (e, day) => `${e.greekName} ${e.day}/${e.day + 1} ${day.julian.year} ${day.julian.era}`],
    ['ethiopian', 2460930, (e) => `${e.monthName} ${e.day} ${e.year} ${calendarNamed('ethiopian').eras[0]}`],
    ['julian', 1772028, (j) => `${j.era} ${j.year} ${j.monthName} ${j.day}`],
  ];
  // The fields of example `n`: { calendar, date }.
  function exampleFields(n) {
    const [calendar, jdn, written] = EXAMPLES[n];
    const of = GIVEN_DAYS.includes(calendar) ? names.calendars[0].name : keyOf(calendarNamed(calendar));
    const day = JSON.parse(command(kovra, ['egyptian', `--calendar=${of}`, '--format=json', `--jdn=${jdn}`]).out);
    return { calendar, date: written(GIVEN_DAYS.includes(calendar) ? day[calendar] : day[of], day) };
  }

  // Reads the program's names, a step at a time: `pause` between the steps
  // lets the page answer meanwhile.
  async function load(pause) {
    await pause();
    names = JSON.parse(kovra.ccall('kovra_page_names', 'string', [], []));
    await pause();
    const reignList = command(kovra, ['reigns', '--format=json']).out;
    await pause();
    reigns = reignList.split('\n').filter(Boolean).map((line) => JSON.parse(line));
    // Each other name of a calendar follows the calendar it names.
    const aliases = JSON.parse(kovra.ccall('kovra_page_aliases', 'string', [], []));
    dateCalendars = names.calendars.flatMap((calendar) => [calendar,
      ...aliases.filter((a) => a.of === calendar.name).map((a) => ({ ...a, eras: calendar.eras }))]);
    // The calendars whose `kovra reigns` lists the emperors, their years in the Alexandrian year.
    for (const calendar of dateCalendars.slice(1)) {
      const listed = command(kovra, ['reigns', `--calendar=${calendar.name}`, '--format=json']);
      if (listed.status === 0) emperorsOf[calendar.name] = listed.out.split('\n').filter(Boolean).map((line) => JSON.parse(line));
    }
    await pause();
    return { names, reigns, dateCalendars, emperorsOf };
  }

  return {
    WHOLE_DATES, GIVEN_DAYS, givenTitles, EXAMPLES, load, calendarNamed, keyOf, paragraph, details, wireCopy,
    resultParts, calendarDate, textOf, eraRows, monthRows, answerNotes, nightText, typedAnswer, everyCalendar,
    exampleFields,
  };
}

(function () {
  const forms = {
    typed: document.getElementById('typed-form'),
    convert: document.getElementById('convert-form'),
    egyptian: document.getElementById('egyptian-form'),
  };
  // The fields each form writes into its address, in order; a field the
  // address lacks keeps its first value, so older addresses still open.
  const addressFields = {
    typed: ['calendar', 'date'],
    convert: ['calendar', 'month', 'day', 'year', 'era', 'reign', 'emperor'],
    egyptian: ['calendar', 'into', 'year', 'era', 'month', 'day', 'date'],
  };
  // The form's one instance of the program; it keeps nothing between calls.
  let kovra = null;
  // Its results (kovraFormResults), and what they read from the program.
  let results = null;
  let names = null;
  let reigns = [];
  let dateCalendars = [];
  let emperorsOf = {};
  let WHOLE_DATES, GIVEN_DAYS, givenTitles, EXAMPLES, calendarNamed, keyOf, paragraph, details, calendarDate, textOf,
    eraRows, monthRows, answerNotes, nightText, everyCalendar;
  // The lists' fixed values are there before the program.
  function takeResults(made) {
    results = made;
    ({ WHOLE_DATES, GIVEN_DAYS, givenTitles, EXAMPLES, calendarNamed, keyOf, paragraph, details, calendarDate, textOf,
      eraRows, monthRows, answerNotes, nightText, everyCalendar } = results);
  }
  takeResults(kovraFormResults(document, null, window.kovraCommand, location.pathname));

  function options(select, entries) {
    select.replaceChildren(...entries.map(([value, text]) => {
      const option = document.createElement('option');
      option.value = value;
      option.textContent = text;
      return option;
    }));
  }
  const numbered = (list) => list.map((name, i) => [String(i + 1), `${i + 1} \u2014 ${name}`]);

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
    const reignOption = era.querySelector('option[value=Gregorian]');
    for (const word of calendar.eras) {
      const option = document.createElement('option');
      option.value = word;
      option.dataset.era = '';
      option.textContent = `${word} (year of the era)`;
      era.insertBefore(option, reignOption);
    }
    // The Canon of Kings counts Egyptian years only; the emperors' years,
    // as the documents of Roman Egypt count them, are Alexandrian years.
    era.querySelector('option[value=reign]').disabled = calendar.name !== names.calendars[0].name;
    const emperors = emperorsOf[calendar.name];
    era.querySelector('option[value=emperor]').disabled = !emperors;
    if (emperors && form.emperor.dataset.calendar !== keyOf(calendar)) {
      options(form.emperor, emperors.map((r) => [r.name, `${r.name} (years ${r.firstYear} to ${r.lastYear})`]));
      form.emperor.dataset.calendar = keyOf(calendar);
    }
    era.value = [...era.options].some((o) => o.value === chosen && !o.disabled) ? chosen : 'AD';
    showEra();
  }
  function showEra() {
    forms.convert.reign.hidden = forms.convert.era.value !== 'reign';
    forms.convert.emperor.hidden = forms.convert.era.value !== 'emperor';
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
  // year 0 (1 B.C.) is one of them. An emperor's year is the reign's too.
  function yearArgument(typed, era, reign) {
    const year = withMinus(typed);
    if (era === 'AD' || era === 'BC') return `${year} ${era === 'BC' ? 'B.C.' : 'A.D.'}`;
    if (era === 'astronomical') return /^[+-]/.test(year) ? year : `+${year}`;
    if (era === 'reign' || era === 'emperor') return `year ${year} of ${reign}`;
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

  function showResult(result, parts, copyLines) {
    result.replaceChildren(...results.resultParts(parts, copyLines, window.location.href));
  }

  // The address of a form's conversion as its fields stand.
  function formAddress(prefix) {
    const form = forms[prefix];
    const query = new URLSearchParams({ form: prefix });
    for (const field of addressFields[prefix]) {
      const element = form.elements[field];
      // Only the fields in sight make the conversion.
      if (element instanceof Element && element.closest('[hidden]')) continue;
      query.set(field, element.value.trim());
    }
    return `${location.pathname}?${query}`;
  }
  function writeAddress(prefix) {
    history.replaceState(null, '', formAddress(prefix));
  }

  // The page opens with the typed form's example and its answer, made at
  // build time by this very program (data-example names the example). The
  // form takes them over as they stand, so that nothing moves on the screen
  // and the live region reads nothing again; an answer the user has edited
  // away, or one the program would not give, goes.
  const prerendered = document.getElementById('typed-result');
  if (prerendered.dataset.example !== undefined && new URLSearchParams(location.search).get('form') === 'typed') {
    // The address's own date comes in the example's place.
    delete prerendered.dataset.example;
    prerendered.replaceChildren();
    forms.typed.date.value = new URLSearchParams(location.search).get('date') || '';
  }
  function takeOverExample() {
    if (prerendered.dataset.example === undefined) return;
    const n = Number(prerendered.dataset.example);
    delete prerendered.dataset.example;
    example = (n + 1) % EXAMPLES.length;
    const { calendar, date } = results.exampleFields(n);
    if (forms.typed.calendar.value !== calendar || forms.typed.date.value !== date) {
      prerendered.replaceChildren();
      return;
    }
    const answer = results.typedAnswer(calendar, date);
    const copy = answer.error ? [] : [...answer.copy, new URL(formAddress('typed'), location.href).href];
    const fresh = document.createElement('div');
    if (!answer.error) fresh.append(...answer.parts);
    const button = prerendered.querySelector('button.copy');
    if (answer.error || !button || `${fresh.textContent}${button.textContent}` !== prerendered.textContent) {
      convertTyped();
      return;
    }
    results.wireCopy(button, copy.join('\n'));
    button.disabled = false;
    window.kovraMarkYear(answer.year);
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
    const era = form.elements.era ? form.elements.era.value : null;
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
    // A conversion asked for replaces the example's answer: nothing is left to take over.
    if (prefix === 'typed') delete prerendered.dataset.example;
    clearErrors(forms[prefix]);
    document.getElementById(`${prefix}-result`).replaceChildren();
  }

  function convertEgyptian() {
    const form = forms.convert;
    startConversion('convert');
    const typed = typedFields('convert', ['year', 'day']);
    if (!typed) return;
    const calendar = calendarNamed(form.calendar.value);
    const era = form.era.value;
    const yearText = yearArgument(typed.year, era, era === 'emperor' ? form.emperor.value : form.reign.value);
    const answer = run('convert', ['convert', `--calendar=${calendar.name}`, '--format=json', '--',
      form.month.value, typed.day, yearText], typed.year, yearText);
    if (!answer) return;
    const date = answer[keyOf(calendar)];
    const julianYear = answer.year.era === 'A.D.' || answer.year.era === 'B.C.';
    const yearKind = era === 'Gregorian' ? 'Gregorian year' : julianYear ? 'Julian year' : 'year';
    const asked = `${calendar.months[date.month - 1]}, day ${answer.dates[0].night ? typed.day : date.day}, in the ${yearKind} `
      + `${answer.year.number} ${answer.year.era}`;
    const parts = [paragraph('asked', asked), ...answerNotes(answer, era === 'Gregorian')];
    const copy = [asked];
    const ownYear = `${keyOf(calendar)}Year`;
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
        ['Night', 'night', nightText(day.night)],
      ]);
      block.classList.add('date');
      block.dataset.date = String(i);
      parts.push(block);
      copy.push(...textOf(block));
    });
    const every = everyCalendar(answer.dates);
    parts.push(every.part);
    copy.push(...every.lines);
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
    const date = answer[keyOf(calendar)];
    const block = details([
      [`${calendar.title} date`, 'egyptian', `${calendar.title} year ${date.year}, ${calendar.months[date.month - 1]}, day ${date.day}`],
      ['Julian date', 'julian', calendarDate(answer.julian)],
      ['Gregorian date', 'gregorian', calendarDate(answer.gregorian)],
      ['ISO date (Gregorian)', 'iso', answer.gregorian.iso],
      ['Julian Day Number', 'julianDayNumber', String(answer.julianDayNumber)],
      ['Day of the week', 'weekday', answer.weekday],
      ...monthRows(date),
      ...eraRows(date),
    ]);
    block.classList.add('date');
    const every = everyCalendar([answer]);
    showResult(document.getElementById('egyptian-result'), [block, every.part], [...textOf(block), ...every.lines]);
    window.kovraMarkYear(date.nabonassarYear);
  }

  function convertTyped() {
    const form = forms.typed;
    startConversion('typed');
    const typed = typedFields('typed', ['date']);
    if (!typed) return;
    const calendar = form.calendar.value;
    writeAddress('typed');
    if (/[\r\n]/.test(typed.date)) {
      markField('typed', 'date', 'The date is one line: a batch of many lines goes in the batch below.');
      return;
    }
    const answer = results.typedAnswer(calendar, typed.date);
    if (answer.error) {
      markField('typed', 'date', answer.error);
      return;
    }
    showResult(document.getElementById('typed-result'), answer.parts, answer.copy);
    window.kovraMarkYear(answer.year);
  }

  // --- today and the examples -------------------------------------------------

  // Today's date on this computer's clock, as a Gregorian day.
  function today() {
    const now = new Date();
    return { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() };
  }
  let example = 0;
  function showExample() {
    const { calendar, date } = results.exampleFields(example);
    example = (example + 1) % EXAMPLES.length;
    forms.typed.calendar.value = calendar;
    forms.typed.date.value = date;
    convertTyped();
  }
  function showToday() {
    const { year, month, day } = today();
    forms.typed.calendar.value = 'gregorian';
    forms.typed.date.value = `${year} ${month} ${day}`;
    convertTyped();
  }
  function showTodayInForm() {
    const { year, month, day } = today();
    const form = forms.egyptian;
    form.elements.calendar.value = 'gregorian';
    form.year.value = String(year);
    form.era.value = 'AD';
    form.month.value = String(month);
    form.day.value = String(day);
    showDateForm();
    convertCalendarDate();
  }

  const runners = { typed: convertTyped, convert: convertEgyptian, egyptian: convertCalendarDate };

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
  document.getElementById('typed-today').addEventListener('click', () => { if (kovra) showToday(); });
  document.getElementById('typed-example').addEventListener('click', () => { if (kovra) showExample(); });
  document.getElementById('egyptian-today').addEventListener('click', () => { if (kovra) showTodayInForm(); });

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
  const errorPlaces = { era: 'year', reign: 'year', emperor: 'year' };
  const listTitles = {
    calendar: 'Calendar', into: 'Calendar', month: 'Month', era: 'Count of the year', reign: 'Reign', emperor: 'Emperor',
  };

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
    takeResults(kovraFormResults(document, kovra, window.kovraCommand, location.pathname));
    ({ names, reigns, dateCalendars, emperorsOf } = await results.load(nextTask));
    const calendars = dateCalendars.map((c) => [c.name, c.title]);
    options(forms.convert.calendar, calendars);
    options(forms.egyptian.into, calendars);
    const typedCalendar = forms.typed.calendar.value;
    options(forms.typed.calendar, [...calendars, ...GIVEN_DAYS.map((given) => [given, givenTitles[given]])]);
    if (typedCalendar) forms.typed.calendar.value = typedCalendar;
    options(forms.convert.reign, reigns.map((r) => [r.name, `${r.name} (${r.years} year${r.years === 1 ? '' : 's'})`]));
    options(forms.egyptian.month, numbered(names.julianMonths));
    showCalendar();
    showDateForm();
    document.querySelectorAll('#form button').forEach((button) => { button.disabled = false; });
    window.kovraStarted();
    window.kovraFormProgram = kovra;
    document.dispatchEvent(new Event('kovra-form-ready'));
    // The example's answer made again is a task of its own, as the steps above.
    await nextTask();
    takeOverExample();
    openAddress();
    window.kovraFormReady = true;
  }, () => { /* the status line says why */ });
})();