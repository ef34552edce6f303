// The batch in the page: 100,000 pasted lines of Egyptian dates, from Convert
// to the table shown (both outputs, JSON and CSV, made in the worker).
//   node batch_bench.mjs --site DIR [--runs N] [--lines N]
import { parseArgs } from 'node:util';
import { launchBrowser, openSite } from './page_driver.mjs';

const { values: options } = parseArgs({
  options: { site: { type: 'string' }, runs: { type: 'string', default: '5' }, lines: { type: 'string', default: '100000' } },
});

const count = Number(options.lines);
const text = `${Array.from({ length: count }, (_, i) => `${1 + (i % 13)} ${1 + (i % 5)} ${1 + (i % 2199)}`).join('\n')}\n`;
const { browser, close } = await launchBrowser();
const times = [];
try {
  const stray = [];
  const page = await openSite(browser, options.site, stray);
  await page.waitForFunction(() => window.kovraFormReady, { timeout: 20000 });
  await page.evaluate((t) => { document.getElementById('batch-lines').value = t; }, text);
  for (let run = 0; run < Number(options.runs); run += 1) {
    await page.evaluate(() => document.querySelector('#batch-form button[type=submit]').click());
    await page.waitForFunction((n) => (window.kovraBatchDone || 0) > n, { timeout: 60000 }, run);
    times.push(await page.evaluate(() => window.kovraBatchSeconds));
  }
  await page.close();
} finally {
  await close();
}
times.sort((a, b) => a - b);
console.log(`batch of ${count} lines: median ${times[Math.floor(times.length / 2)].toFixed(2)} s, `
  + `fastest ${times[0].toFixed(2)} s, slowest ${times[times.length - 1].toFixed(2)} s over ${times.length} runs`);
