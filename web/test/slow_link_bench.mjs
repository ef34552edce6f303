// The page on a slow link, served from the local server with each file's
// precompressed twin: Lighthouse's mobile scores (its own simulated phone
// and link), and in Chromium throttled to 1.6 Mbit/s down, 750 kbit/s up
// and 150 ms of latency, at 1280 by 900, the times from navigation (each
// figure the start of the first animation frame that paints it):
//   example: the typed form's example and its answer (which the page holds
//     from its build) painted, the answer's first lines on the screen;
//   prompt: the dialogue's first screen painted in the terminal's frame,
//     the terminal scrolled into sight when the page is parsed (before its
//     program runs the screen is the one the build had it write, and keys
//     typed are kept for it);
//   dialogue runs: the dialogue's program waits for its first key;
//   address: the form's first result of an address (?form=convert...), the
//     user's own conversion (the program's first answer in the page);
// and from Convert to a result once the page runs.
// A first visit each time (a new browser context: no cache, no service
// worker), and one visit after it (the service worker's copy).
//   node slow_link_bench.mjs --site DIR [--runs N]
import { parseArgs } from 'node:util';
import lighthouse from 'lighthouse';
import { launchBrowser } from './page_driver.mjs';
import { serveSite } from './static_server.mjs';

const { values: options } = parseArgs({
  options: { site: { type: 'string' }, runs: { type: 'string', default: '5' }, 'lighthouse-runs': { type: 'string', default: '5' } },
});

const server = await serveSite(options.site);
const { browser, close } = await launchBrowser({ debuggingPort: true });
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
try {
  const scores = { performance: [], accessibility: [], 'best-practices': [], seo: [] };
  const metrics = {};
  for (let run = 0; run < Number(options['lighthouse-runs']); run += 1) {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const result = await lighthouse(server.url, { port, output: 'json', logLevel: 'error', formFactor: 'mobile' });
    for (const [name, category] of Object.entries(result.lhr.categories)) scores[name]?.push(Math.round(category.score * 100));
    if (run === 0) {
      const layout = result.lhr.audits['layout-shifts']?.details?.items || [];
      for (const item of layout) console.log(`  layout shift ${item.score?.toFixed(4)}: ${item.node?.snippet || item.node?.selector || ''}`);
    }
    for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index']) {
      (metrics[id] ||= []).push(result.lhr.audits[id].numericValue);
    }
    const failing = Object.values(result.lhr.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary');
    if (failing.length) console.log(`  run ${run + 1}: audits not passed: ${failing.map((a) => a.id).join(', ')}`);
  }
  console.log(`lighthouse (mobile, ${options['lighthouse-runs']} runs): ${Object.entries(scores).map(([n, s]) => `${n} ${s.join('/')} (median ${median(s)})`).join(', ')}`);
  console.log(`  median FCP ${median(metrics['first-contentful-paint']).toFixed(0)} ms, LCP ${median(metrics['largest-contentful-paint']).toFixed(0)} ms, `
    + `TBT ${median(metrics['total-blocking-time']).toFixed(0)} ms, CLS ${median(metrics['cumulative-layout-shift']).toFixed(3)}, `
    + `speed index ${median(metrics['speed-index']).toFixed(0)} ms`);

  const times = {
    example: [], prompt: [], running: [], address: [], click: [],
    exampleAgain: [], promptAgain: [], runningAgain: [], addressAgain: [], exampleBytes: [], addressBytes: [], promptBytes: [],
  };
  for (let run = 0; run < Number(options.runs); run += 1) {
    const context = await browser.createBrowserContext();
    for (const visit of ['first', 'again']) {
      const page = await context.newPage();
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
      });
      await page.setViewport({ width: 1280, height: 900 });
      await page.evaluateOnNewDocument(() => {
        document.addEventListener('DOMContentLoaded', () => document.getElementById('dialogue').scrollIntoView());
        // The first frame that paints each: its start, and the bytes carried by then.
        window.kovraSeen = {};
        const onScreen = (element) => {
          const box = element && element.getBoundingClientRect();
          return box && box.height > 0 && box.top < innerHeight && box.bottom > 0;
        };
        const carried = () => performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
          .reduce((sum, e) => sum + e.transferSize, 0);
        const look = (time) => {
          const seen = window.kovraSeen;
          // The answer's first line in the page's first screen (the page may have scrolled to the terminal by then).
          const asked = document.querySelector('#typed-result .asked');
          const box = asked && asked.getBoundingClientRect();
          if (!seen.example && box && box.height > 0 && box.top + scrollY < innerHeight) {
            seen.example = time;
            seen.exampleBytes = carried();
          }
          const first = document.querySelector('#terminal .screen-first');
          const written = !first && window.kovraScreen && window.kovraScreen()[23].startsWith('Enter Egyptian Civil month number');
          if (!seen.prompt && (onScreen(first) || written)) {
            seen.prompt = time;
            seen.promptBytes = carried();
          }
          if (!seen.example || !seen.prompt) requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      });
      await page.goto(`${server.url}?form=convert&month=1&day=1&year=139&era=AD`, { waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => document.querySelector('#convert-result dd'), { polling: 5, timeout: 60000 });
      // The bytes that crossed the link so far (headers and compressed bodies).
      const carried = () => page.evaluate(() => performance.getEntriesByType('navigation')
        .concat(performance.getEntriesByType('resource')).reduce((sum, e) => sum + e.transferSize, 0));
      const address = await page.evaluate(() => performance.now());
      const addressBytes = await carried();
      await page.waitForFunction(() => window.kovraReady && window.kovraReady()
        && window.kovraScreen()[23].startsWith('Enter Egyptian Civil month number'), { polling: 5, timeout: 60000 });
      const running = await page.evaluate(() => performance.now());
      await page.waitForFunction(() => window.kovraSeen.example && window.kovraSeen.prompt, { polling: 5, timeout: 60000 });
      const seen = await page.evaluate(() => window.kovraSeen);
      if (visit === 'first') {
        const click = await page.evaluate(() => new Promise((resolve) => {
          document.getElementById('convert-day').value = '2';
          const started = performance.now();
          new MutationObserver((_, observer) => {
            if (document.querySelector('#convert-result dd')) { observer.disconnect(); resolve(performance.now() - started); }
          }).observe(document.getElementById('convert-result'), { childList: true, subtree: true });
          document.querySelector('#convert-form button[type=submit]').click();
        }));
        times.example.push(seen.example);
        times.prompt.push(seen.prompt);
        times.running.push(running);
        times.address.push(address);
        times.click.push(click);
        times.exampleBytes.push(seen.exampleBytes);
        times.addressBytes.push(addressBytes);
        times.promptBytes.push(seen.promptBytes);
        await page.evaluate(() => navigator.serviceWorker.ready);
      } else {
        times.exampleAgain.push(seen.example);
        times.promptAgain.push(seen.prompt);
        times.runningAgain.push(running);
        times.addressAgain.push(address);
      }
      await page.close();
    }
    await context.close();
  }
  const say = (list) => `median ${median(list).toFixed(0)} ms (fastest ${Math.min(...list).toFixed(0)}, slowest ${Math.max(...list).toFixed(0)})`;
  console.log(`1.6 Mbit/s, 150 ms, first visit (${options.runs} runs): the example's answer ${say(times.example)}, `
    + `first prompt ${say(times.prompt)}, the dialogue runs ${say(times.running)}, `
    + `first form result of an address ${say(times.address)}; Convert to its result ${say(times.click)}`);
  console.log(`  bytes over the link by the example's answer: median ${median(times.exampleBytes)}, by the first prompt: `
    + `median ${median(times.promptBytes)}, by the first result of an address: median ${median(times.addressBytes)}`);
  console.log(`  the visit after (the service worker's copy): the example's answer ${say(times.exampleAgain)}, `
    + `first prompt ${say(times.promptAgain)}, the dialogue runs ${say(times.runningAgain)}, `
    + `first form result of an address ${say(times.addressAgain)}`);
} finally {
  await close();
  await server.close();
}
