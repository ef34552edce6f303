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
  const readout = document.getElementById('thoth-readout');
  // The drawing's frame, in CSS pixels: the width is the column's, so that
  // the text stays 12 px at every width.
  const LEFT = 64;
  const RIGHT = 12;
  const TOP = 10;
  const BOTTOM = 48;
  const DAYS_BEFORE_MONTH = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334];

  let chart = null;
  let table = null;  // the rows and the Julian months' names, kept to draw again at a new width
  // A year converted before this script came (see program.js).
  let pendingYear = window.kovraYearToMark ?? null;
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

  // Whether a box (x, y, width, height) is crossed by a line or another
  // label, or leaves the plot.
  function blocked(box, chart) {
    const { boxes, points, verticals, horizontals, plot } = chart.obstacles;
    const right = box.x + box.width;
    const bottom = box.y + box.height;
    if (box.x < plot.x || right > plot.right || box.y < plot.y || bottom > plot.bottom) return true;
    if (boxes.some((b) => box.x < b.x + b.width && b.x < right && box.y < b.y + b.height && b.y < bottom)) return true;
    if (verticals.some((x) => x >= box.x && x <= right)) return true;
    if (horizontals.some((y) => y >= box.y && y <= bottom)) return true;
    // The line of 1 Thoth: its points lie a fraction of a pixel apart.
    for (let i = 0; i < points.length; i += 2) {
      const px = points[i];
      if (px >= box.x && px <= right && points[i + 1] >= box.y && points[i + 1] <= bottom) return true;
    }
    return false;
  }

  // A label at the first of its places where nothing crosses it.
  function place(chart, label, candidates) {
    for (const [x, y, anchor] of candidates) {
      label.setAttribute('x', x);
      label.setAttribute('y', y);
      label.setAttribute('text-anchor', anchor);
      const b = label.getBBox();
      const box = { x: b.x - 3, y: b.y - 2, width: b.width + 6, height: b.height + 4 };
      if (!blocked(box, chart)) {
        chart.obstacles.boxes.push(box);
        return true;
      }
    }
    // No room: the label is left out (the legend below the chart says it).
    label.remove();
    return false;
  }

  // The labels of the returns, of the line of A.D. 139's date and of the marked year,
  // each where no line and no other label crosses it.
  function layout(chart) {
    const { x, y, W, H, spanLabels, anchorLabel, anchorDay, marker, markedX, svg } = chart;
    // Back in the drawing to be placed again, before the marker and the pointer.
    svg.insertBefore(anchorLabel, marker);
    for (const { label } of spanLabels) svg.insertBefore(label, marker);
    marker.append(marker.querySelector('text') || chart.markerLabel);
    const plot = { x: LEFT, right: W - RIGHT, y: TOP, bottom: H - BOTTOM };
    chart.obstacles = {
      boxes: [], points: chart.points, plot,
      verticals: [...chart.returns.map((r) => x(r.year)), ...(markedX === null ? [] : [markedX])],
      horizontals: [y(anchorDay)],
    };
    const rows = [];
    for (let at = TOP + 16; at < H - BOTTOM - 2; at += 15) rows.push(at);
    for (const { label, from, to } of spanLabels) {
      const middle = (x(from) + x(to)) / 2;
      place(chart, label, rows.flatMap((at) => [[middle, at, 'middle'], [middle - 30, at, 'middle'], [middle + 30, at, 'middle']]));
    }
    const lineY = y(anchorDay);
    const along = [];
    for (let right = W - RIGHT - 4; right > LEFT + 80; right -= 16) along.push([right, lineY - 5, 'end'], [right, lineY + 15, 'end']);
    place(chart, anchorLabel, along);
    if (markedX !== null) {
      const text = marker.querySelector('text');
      place(chart, text, rows.flatMap((at) => [[markedX + 6, at, 'start'], [markedX - 6, at, 'end']]));
    }
  }

  function draw(rows, julianMonths) {
    const W = Math.max(300, Math.floor(holder.clientWidth));
    const H = Math.round(Math.min(380, Math.max(320, W * 0.5)));
    const first = rows[0].year;
    const last = rows[rows.length - 1].year;
    const xPerYear = (W - LEFT - RIGHT) / (last - first);
    const yPerDay = (H - TOP - BOTTOM) / 365;
    const x = (year) => LEFT + (year - first) * xPerYear;
    const y = (day) => H - BOTTOM - (day - 1) * yPerDay;
    const svg = element('svg', {
      viewBox: `0 0 ${W} ${H}`, width: W, height: H, role: 'img', 'aria-labelledby': 'thoth-title thoth-summary',
      'data-first-year': first, 'data-x0': LEFT, 'data-x-per-year': xPerYear,
      'data-y0': H - BOTTOM, 'data-y-per-day': yPerDay,
    });
    svg.append(element('rect', { class: 'plot', x: LEFT, y: TOP, width: W - LEFT - RIGHT, height: H - TOP - BOTTOM }));

    // The month ticks of the vertical axis, with the first letters of each
    // month's name: every other month where the axis is short.
    const monthStep = (H - TOP - BOTTOM) / 12 >= 16 ? 1 : 2;
    julianMonths.forEach((name, i) => {
      const at = y(DAYS_BEFORE_MONTH[i] + 1);
      svg.append(element('line', { class: 'grid', x1: LEFT, x2: W - RIGHT, y1: at, y2: at }));
      if (i % monthStep === 0) svg.append(element('text', { class: 'tick', x: LEFT - 4, y: at, 'text-anchor': 'end' }, name.slice(0, 3)));
    });
    // Every thousand Julian years along the horizontal axis (every two
    // thousand where they would crowd): 4000 B.C. is the astronomical year
    // -3999, and 1 A.D. stands for the year 0 mark.
    const yearStep = (W - LEFT - RIGHT) / 7 >= 72 ? 1000 : 2000;
    for (let mark = -4000; mark <= 2000; mark += yearStep) {
      const year = mark < 0 ? mark + 1 : Math.max(mark, 1);
      if (year < first || year > last) continue;
      const at = x(year);
      svg.append(element('line', { class: 'grid', x1: at, x2: at, y1: TOP, y2: H - BOTTOM }));
      svg.append(element('text', { class: 'tick', x: at, y: H - BOTTOM + 14, 'text-anchor': 'middle' }, yearText(year)));
    }
    // The axes' titles.
    svg.append(element('text', { class: 'title', x: (LEFT + W - RIGHT) / 2, y: H - 8, 'text-anchor': 'middle' },
      'Julian year'));
    svg.append(element('text', { class: 'title', x: 0, y: 0, 'text-anchor': 'middle',
      transform: `translate(14 ${(TOP + H - BOTTOM) / 2}) rotate(-90)` }, 'Julian date of 1 Thoth'));

    // The Julian date of 1 Thoth in A.D. 139, the dialogue's own example:
    // the years where it stood there again are the returns.
    const anchor = rows.find((r) => r.year === 139) || rows[0];
    const anchorDay = dayOfYear(anchor.year, anchor.month, anchor.day);
    svg.append(element('line', { class: 'anchor', x1: LEFT, x2: W - RIGHT, y1: y(anchorDay), y2: y(anchorDay) }));
    const anchorLabel = element('text', { class: 'label' }, `Julian ${anchor.date}`);
    const returns = rows.filter((r, i) => r.month === anchor.month && r.day === anchor.day
      && !(i > 0 && rows[i - 1].month === anchor.month && rows[i - 1].day === anchor.day));
    const spanLabels = [];
    returns.forEach((r, i) => {
      svg.append(element('line', { class: 'return', x1: x(r.year), x2: x(r.year), y1: TOP, y2: H - BOTTOM }));
      if (i > 0) {
        const span = r.year - returns[i - 1].year;
        spanLabels.push({ label: element('text', { class: 'label' }, `${span.toLocaleString('en')} years`),
          from: returns[i - 1].year, to: r.year });
      }
    });

    // The line itself, broken where it wraps from January 1 to December 31.
    const runs = [];
    const points = [];
    let run = [];
    rows.forEach((r, i) => {
      const day = dayOfYear(r.year, r.month, r.day);
      if (i > 0 && day > dayOfYear(rows[i - 1].year, rows[i - 1].month, rows[i - 1].day) + 2) {
        runs.push(run);
        run = [];
      }
      points.push(x(r.year), y(day));
      run.push(`${x(r.year).toFixed(3)},${y(day).toFixed(3)}`);
    });
    runs.push(run);
    for (const line of runs) svg.append(element('polyline', { class: 'thoth', points: line.join(' ') }));

    const marker = element('g', { class: 'marker', hidden: '' });
    marker.append(element('line', { class: 'marked', y1: TOP, y2: H - BOTTOM }),
      element('circle', { r: 4 }), element('text', { class: 'label' }));
    // The year under the pointer or the keyboard's choice.
    const pointer = element('g', { class: 'pointer', hidden: '' });
    pointer.append(element('line', { y1: TOP, y2: H - BOTTOM }), element('circle', { r: 5 }));
    svg.append(marker, pointer);
    holder.replaceChildren(svg);
    svg.insertBefore(anchorLabel, marker);
    for (const { label } of spanLabels) svg.insertBefore(label, marker);
    const drawn = { rows, x, y, W, H, svg, marker, pointer, markerLabel: marker.querySelector('text'), returns, anchor, anchorDay, anchorLabel, spanLabels,
      points, markedX: null, xPerYear, first };
    layout(drawn);
    return drawn;
  }

  // The readout: the year under the pointer (or chosen by the arrow keys)
  // and its 1 Thoth, with a ring on the line.
  let pointed = null;
  function point(row) {
    if (!chart) return;
    const [line, circle] = chart.pointer.children;
    if (!row) {
      chart.pointer.setAttribute('hidden', '');
      return;
    }
    pointed = row;
    const px = chart.x(row.year);
    const py = chart.y(dayOfYear(row.year, row.month, row.day));
    line.setAttribute('x1', px);
    line.setAttribute('x2', px);
    circle.setAttribute('cx', px);
    circle.setAttribute('cy', py);
    chart.pointer.removeAttribute('hidden');
    const text = `${row.julianYear} (${eraName} year ${row.nabonassarYear}): 1 Thoth on Julian ${row.date}, `
      + `Gregorian ${row.gregorianIso}.`;
    readout.textContent = text;
    holder.setAttribute('aria-valuenow', String(row.year));
    holder.setAttribute('aria-valuetext', text);
  }
  const rowOfYear = (year) => chart.rows[Math.max(0, Math.min(chart.rows.length - 1, year - chart.first))];
  holder.addEventListener('pointermove', (event) => {
    if (!chart) return;
    const box = chart.svg.getBoundingClientRect();
    const year = Math.round((event.clientX - box.left - LEFT) / chart.xPerYear + chart.first);
    if (year < chart.first - 20 || year > chart.rows[chart.rows.length - 1].year + 20) return;
    point(rowOfYear(year));
  });
  holder.addEventListener('keydown', (event) => {
    if (!chart) return;
    const now = pointed ? pointed.year : chart.anchor.year;
    const steps = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1, PageDown: -100, PageUp: 100 };
    let year = null;
    if (event.key in steps) year = now + steps[event.key] * (event.shiftKey ? 10 : 1);
    else if (event.key === 'Home') year = chart.first;
    else if (event.key === 'End') year = chart.rows[chart.rows.length - 1].year;
    if (year === null) return;
    event.preventDefault();
    point(rowOfYear(year));
  });
  holder.addEventListener('focus', () => { if (chart && !pointed) point(chart.anchor); });

  // At a new width the chart is drawn again, its mark and readout with it.
  let drawnWidth = 0;
  new ResizeObserver(() => {
    if (!chart || Math.abs(holder.clientWidth - drawnWidth) < 1) return;
    drawnWidth = holder.clientWidth;
    chart = draw(table.rows, table.julianMonths);
    if (pendingYear !== null) window.kovraMarkYear(pendingYear);
    if (pointed) point(pointed);
  }).observe(holder);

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
    document.getElementById('thoth-legend').textContent = `The dashed line across: Julian ${anchor.date}, the date of `
      + `1 Thoth in ${anchor.julianYear}; the dashed lines down: the years where 1 Thoth came back to it; `
      + 'in red: the year of the date last converted.';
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
      chart.markedX = null;
      layout(chart);
      return;
    }
    const px = chart.x(row.year);
    const py = chart.y(dayOfYear(row.year, row.month, row.day));
    const [line, circle] = marker.children;
    const label = chart.markerLabel;
    line.setAttribute('x1', px);
    line.setAttribute('x2', px);
    circle.setAttribute('cx', px);
    circle.setAttribute('cy', py);
    label.textContent = `${row.julianYear}: ${row.date}`;
    marker.removeAttribute('hidden');
    chart.markedX = px;
    layout(chart);
    marker.dataset.nabonassarYear = String(row.nabonassarYear);
    marker.dataset.x = px.toFixed(3);
    marker.dataset.y = py.toFixed(3);
    document.getElementById('thoth-marked').textContent = `Marked: the Egyptian year that began on Julian `
      + `${row.date}, ${row.julianYear} (${eraName} year ${row.nabonassarYear}).`;
  };

  // The table of every year comes from the side worker, and each step after
  // it is a task of its own, so that the page answers while the chart is made.
  const nextTask = () => new Promise((resolve) => { setTimeout(resolve, 0); });
  async function start() {
    const kovra = window.kovraFormProgram;
    const { status, out } = await window.kovraCommandAside(['thoth', '--format=csv']);
    if (status !== 0) return;
    const names = JSON.parse(kovra.ccall('kovra_page_names', 'string', [], []));
    [eraName] = names.calendars[0].eras;
    table = { rows: parseTable(out), julianMonths: names.julianMonths };
    await nextTask();
    drawnWidth = holder.clientWidth;
    chart = draw(table.rows, table.julianMonths);
    await nextTask();
    holder.setAttribute('aria-valuemin', String(table.rows[0].year));
    holder.setAttribute('aria-valuemax', String(table.rows[table.rows.length - 1].year));
    describe(chart, out);
    // A slider over the years: the arrow keys move the readout a year (with
    // Shift ten), Page Up and Down a hundred, Home and End to the ends.
    holder.tabIndex = 0;
    holder.setAttribute('role', 'slider');
    holder.setAttribute('aria-label', 'Year of the readout');
    point(chart.anchor);
    figure.dataset.ready = 'true';
    if (pendingYear !== null) window.kovraMarkYear(pendingYear);
  }

  // A task of its own after the form's start, so that neither holds the page up long.
  if (window.kovraFormProgram) setTimeout(start, 0);
  else document.addEventListener('kovra-form-ready', () => setTimeout(start, 0), { once: true });
})();
