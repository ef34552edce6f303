// The wandering year as a picture: the Julian date of 1 Thoth in every
// Egyptian year of the accepted years, drawn from the program's own table
// (`kovra thoth --format=csv`, run through the command's entry), with the
// Julian date where the year began on that same day again, the years
// between those returns, and the year of the date last converted.
//
// The Egyptian year has 365 days, the Julian year 365¼ on average, so
// 1 Thoth comes one Julian day earlier every four years: the line falls
// through the Julian year and wraps from January 1 to December 31.
'use strict';

(function () {
  const SVG = 'http://www.w3.org/2000/svg';
  const figure = document.getElementById('thoth');
  const holder = document.getElementById('thoth-chart');
  // The drawing's frame, in the view box's units.
  const W = 640;
  const H = 300;
  const LEFT = 46;
  const RIGHT = 12;
  const TOP = 14;
  const BOTTOM = 34;
  const DAYS_BEFORE_MONTH = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334];

  let chart = null;
  let pendingYear = null;
  let eraName = '';  // the era of the table's years, from the program's names

  // The day of the Julian year, 1..366; a leap year is every fourth
  // astronomical year.
  const dayOfYear = (year, month, day) => DAYS_BEFORE_MONTH[month - 1] + day
    + (month > 2 && ((year % 4) + 4) % 4 === 0 ? 1 : 0);

  function element(name, attributes, text) {
    const el = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) el.setAttribute(key, String(value));
    if (text !== undefined) el.textContent = text;
    return el;
  }

  function parseTable(csv) {
    const [header, ...lines] = csv.trim().split('\n');
    const columns = header.split(',');
    const at = (name) => columns.indexOf(name);
    const c = {
      nabonassar: at('nabonassarYear'), year: at('julianAstronomicalYear'), month: at('julianMonth'),
      day: at('julianDay'), julianYear: at('julianYear'), era: at('julianEra'), monthName: at('julianMonthName'),
      gregorianIso: at('gregorianIso'),
    };
    return lines.map((line) => {
      const f = line.split(',');
      return {
        nabonassarYear: Number(f[c.nabonassar]), year: Number(f[c.year]), month: Number(f[c.month]),
        day: Number(f[c.day]), date: `${f[c.monthName]} ${f[c.day]}`, julianYear: `${f[c.julianYear]} ${f[c.era]}`,
        gregorianIso: f[c.gregorianIso],
      };
    });
  }

  const yearText = (y) => (y > 0 ? `${y} A.D.` : `${1 - y} B.C.`);

  function draw(rows, julianMonths) {
    const first = rows[0].year;
    const last = rows[rows.length - 1].year;
    const xPerYear = (W - LEFT - RIGHT) / (last - first);
    const yPerDay = (H - TOP - BOTTOM) / 365;
    const x = (year) => LEFT + (year - first) * xPerYear;
    const y = (day) => H - BOTTOM - (day - 1) * yPerDay;
    const svg = element('svg', {
      viewBox: `0 0 ${W} ${H}`, role: 'img', 'aria-labelledby': 'thoth-title thoth-summary',
      'data-first-year': first, 'data-x0': LEFT, 'data-x-per-year': xPerYear,
      'data-y0': H - BOTTOM, 'data-y-per-day': yPerDay,
    });
    svg.append(element('rect', { class: 'plot', x: LEFT, y: TOP, width: W - LEFT - RIGHT, height: H - TOP - BOTTOM }));

    // The month ticks of the vertical axis, with the first letters of each month's name.
    julianMonths.forEach((name, i) => {
      const at = y(DAYS_BEFORE_MONTH[i] + 1);
      svg.append(element('line', { class: 'grid', x1: LEFT, x2: W - RIGHT, y1: at, y2: at }));
      svg.append(element('text', { class: 'tick', x: LEFT - 4, y: at, 'text-anchor': 'end' }, name.slice(0, 3)));
    });
    // Every thousand Julian years along the horizontal axis: 4000 B.C. is
    // the astronomical year -3999, and 1 A.D. stands for the year 0 mark.
    for (let mark = -4000; mark <= 2000; mark += 1000) {
      const year = mark < 0 ? mark + 1 : Math.max(mark, 1);
      if (year < first || year > last) continue;
      const at = x(year);
      svg.append(element('line', { class: 'grid', x1: at, x2: at, y1: TOP, y2: H - BOTTOM }));
      svg.append(element('text', { class: 'tick', x: at, y: H - BOTTOM + 14, 'text-anchor': 'middle' }, yearText(year)));
    }

    // The Julian date of 1 Thoth in A.D. 139, the dialogue's own example:
    // the years where it stood there again are the returns.
    const anchor = rows.find((r) => r.year === 139) || rows[0];
    const anchorDay = dayOfYear(anchor.year, anchor.month, anchor.day);
    svg.append(element('line', { class: 'anchor', x1: LEFT, x2: W - RIGHT, y1: y(anchorDay), y2: y(anchorDay) }));
    svg.append(element('text', { class: 'label', x: W - RIGHT - 4, y: y(anchorDay) - 4, 'text-anchor': 'end' },
      `Julian ${anchor.date}`));
    const returns = rows.filter((r, i) => r.month === anchor.month && r.day === anchor.day
      && !(i > 0 && rows[i - 1].month === anchor.month && rows[i - 1].day === anchor.day));
    returns.forEach((r, i) => {
      svg.append(element('line', { class: 'return', x1: x(r.year), x2: x(r.year), y1: TOP, y2: H - BOTTOM }));
      if (i > 0) {
        const span = r.year - returns[i - 1].year;
        svg.append(element('text', { class: 'label', x: (x(r.year) + x(returns[i - 1].year)) / 2, y: TOP + 12,
          'text-anchor': 'middle' }, `${span.toLocaleString('en')} years`));
      }
    });

    // The line itself, broken where it wraps from January 1 to December 31.
    const runs = [];
    let run = [];
    rows.forEach((r, i) => {
      const day = dayOfYear(r.year, r.month, r.day);
      if (i > 0 && day > dayOfYear(rows[i - 1].year, rows[i - 1].month, rows[i - 1].day) + 2) {
        runs.push(run);
        run = [];
      }
      run.push(`${x(r.year).toFixed(3)},${y(day).toFixed(3)}`);
    });
    runs.push(run);
    for (const points of runs) svg.append(element('polyline', { class: 'thoth', points: points.join(' ') }));

    const marker = element('g', { class: 'marker', hidden: '' });
    marker.append(element('line', { class: 'marked', y1: TOP, y2: H - BOTTOM }),
      element('circle', { r: 4 }), element('text', { class: 'label', y: TOP + 26 }));
    svg.append(marker);
    holder.replaceChildren(svg);
    return { rows, x, y, marker, returns, anchor };
  }

  // The summary sentence and a table of selected years, for those who do
  // not see the picture, and the whole table as the command wrote it.
  function describe({ rows, returns, anchor }, csv) {
    const firstRow = rows[0];
    const lastRow = rows[rows.length - 1];
    const spans = returns.slice(1).map((r, i) => r.year - returns[i].year);
    document.getElementById('thoth-summary').textContent = `1 Thoth fell on Julian ${firstRow.date} `
      + `in ${firstRow.julianYear} and on Julian ${lastRow.date} in ${lastRow.julianYear}, one day earlier `
      + `every four years. It fell on Julian ${anchor.date} in runs of years that began in `
      + `${returns.map((r) => r.julianYear).join(', ')}`
      + (spans.length ? `: ${[...new Set(spans)].map((s) => s.toLocaleString('en')).join(' or ')} years apart.` : '.');
    const body = document.querySelector('#thoth-table tbody');
    const chosen = rows.filter((r) => r.year % 100 === 0 || returns.includes(r));
    body.replaceChildren(...chosen.map((r) => {
      const tr = document.createElement('tr');
      for (const text of [r.julianYear, String(r.nabonassarYear), `Julian ${r.date}`, r.gregorianIso]) {
        tr.insertCell().textContent = text;
      }
      return tr;
    }));
    const link = document.getElementById('thoth-download');
    link.href = URL.createObjectURL(new Blob([csv], { type: 'text/csv' }));
    link.hidden = false;
  }

  // Marks the Egyptian year (by its number in the era of the table) of the date last
  // converted; a year outside the table takes the mark away.
  window.kovraMarkYear = function (nabonassarYear) {
    pendingYear = nabonassarYear;
    if (!chart) return;
    const row = chart.rows.find((r) => r.nabonassarYear === nabonassarYear);
    const { marker } = chart;
    if (!row) {
      marker.setAttribute('hidden', '');
      marker.removeAttribute('data-nabonassar-year');
      return;
    }
    const px = chart.x(row.year);
    const py = chart.y(dayOfYear(row.year, row.month, row.day));
    const [line, circle, label] = marker.children;
    line.setAttribute('x1', px);
    line.setAttribute('x2', px);
    circle.setAttribute('cx', px);
    circle.setAttribute('cy', py);
    label.setAttribute('x', px);
    label.setAttribute('text-anchor', px > 480 ? 'end' : 'start');
    label.textContent = `${row.julianYear}: ${row.date}`;
    marker.dataset.nabonassarYear = String(row.nabonassarYear);
    marker.dataset.x = px.toFixed(3);
    marker.dataset.y = py.toFixed(3);
    marker.removeAttribute('hidden');
    document.getElementById('thoth-marked').textContent = `Marked: the Egyptian year that began on Julian `
      + `${row.date}, ${row.julianYear} (${eraName} year ${row.nabonassarYear}).`;
  };

  function start() {
    const kovra = window.kovraFormProgram;
    const { status, out } = window.kovraCommand(kovra, ['thoth', '--format=csv']);
    if (status !== 0) return;
    const names = JSON.parse(kovra.ccall('kovra_page_names', 'string', [], []));
    [eraName] = names.calendars[0].eras;
    chart = draw(parseTable(out), names.julianMonths);
    describe(chart, out);
    figure.dataset.ready = 'true';
    if (pendingYear !== null) window.kovraMarkYear(pendingYear);
  }

  if (window.kovraFormProgram) start();
  else document.addEventListener('kovra-form-ready', start, { once: true });
})();
