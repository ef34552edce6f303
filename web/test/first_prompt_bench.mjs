// Time from opening the page (from disk, in headless Chromium) to the
// dialogue's first prompt: navigation start to the moment the program waits
// for its first key with the instruction screen and the month question shown.
// The terminal is scrolled into sight as soon as the page is parsed, since
// the page fetches the terminal when it nears the screen.
//   node first_prompt_bench.mjs --site DIR [--runs N]
import { parseArgs } from 'node:util';
import { launchBrowser, openSite } from './page_driver.mjs';

const { values: options } = parseArgs({
  options: { site: { type: 'string' }, runs: { type: 'string', default: '15' } },
});

const { browser, close } = await launchBrowser();
const times = [];
try {
  for (let run = 0; run < Number(options.runs); run += 1) {
    const stray = [];
    const page = await openSite(browser, options.site, stray, {
      beforeLoad: (p) => p.evaluateOnNewDocument(() => {
        document.addEventListener('DOMContentLoaded', () => document.getElementById('dialogue').scrollIntoView());
      }),
    });
    await page.waitForFunction(
      () => window.kovraReady && window.kovraReady()
        && window.kovraScreen()[23].startsWith('Enter Egyptian Civil month number (1-13):'),
      { polling: 2, timeout: 10000 });
    times.push(await page.evaluate(() => performance.now()));
    await page.close();
    if (stray.length) throw new Error(`requests outside the site: ${stray.join(', ')}`);
  }
} finally {
  await close();
}
times.sort((a, b) => a - b);
const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
console.log(`first prompt: median ${at(0.5).toFixed(0)} ms, fastest ${times[0].toFixed(0)} ms, `
  + `slowest ${times[times.length - 1].toFixed(0)} ms over ${times.length} openings`);
