// A batch of ten million lines in the page, from a file: the time from
// Convert to both downloads offered, the lines per second, the peak memory
// of the page (its renderer process, where the page and its worker run,
// sampled from /proc every 100 ms) and of the browser's own process (where
// the Blob parts are kept, on disk beyond its memory's share), and the
// downloads, saved by the browser, compared byte for byte with the native
// command's output.
//   node batch_memory_bench.mjs --site DIR --kovra BIN [--lines N] [--form convert|reign|julian|jdn]
import { execFileSync } from 'node:child_process';
import { createWriteStream, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { launchBrowser, openSite } from './page_driver.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' }, kovra: { type: 'string' }, lines: { type: 'string', default: '10000000' },
    form: { type: 'string', default: 'convert' },
  },
});
const count = Number(options.lines);
const forms = {
  convert: { kind: 'convert', args: ['convert'], line: (i) => (i % 100 === 7 ? `14 ${i % 30} 139` : `${1 + (i % 13)} ${1 + (i % 5)} ${1 + (i % 2199)}`) },
  reign: { kind: 'convert', args: ['convert'], line: (i) => `${1 + (i % 12)} ${1 + (i % 30)} year ${1 + (i % 20)} of Ptolemy II` },
  julian: { kind: 'julian', args: ['egyptian', '--julian'], line: (i) => `${1 + (i % 2199)} ${1 + (i % 12)} ${1 + (i % 28)}` },
  jdn: { kind: 'jdn', args: ['egyptian', '--jdn'], line: (i) => String(1000000 + (i % 1000000)) },
};
const form = forms[options.form];
const folder = mkdtempSync(join(tmpdir(), 'kovra-big-'));
const input = join(folder, 'dates.txt');

async function writeInput() {
  const out = createWriteStream(input);
  for (let i = 0; i < count; i += 100000) {
    const text = `${Array.from({ length: Math.min(100000, count - i) }, (_, k) => form.line(i + k)).join('\n')}\n`;
    if (!out.write(text)) await new Promise((resolve) => out.once('drain', resolve));
  }
  await new Promise((resolve) => out.end(resolve));
}

function nativeOutput(format) {
  const file = join(folder, `native.${format}`);
  execFileSync('sh', ['-c', `"$0" "$@" < "${input}" > "${file}" 2>/dev/null || [ $? = 7 ]`, options.kovra, ...form.args, '--batch', `--format=${format}`],
    { env: { ...process.env, LC_ALL: 'C.UTF-8' } });
  return file;
}

// Resident memory of the browser's processes: the renderers' largest and the browser's own.
function memory(browserPid) {
  const all = readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  let renderer = 0;
  let own = 0;
  for (const pid of all) {
    try {
      const cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const status = readFileSync(`/proc/${pid}/status`, 'utf8');
      const rss = Number((status.match(/VmRSS:\s+(\d+)/) || [])[1] || 0) * 1024;
      if (Number(pid) === browserPid) own = rss;
      else if (cmd.includes('--type=renderer') && cmd.includes('kovra-chromium-')) renderer = Math.max(renderer, rss);
    } catch { /* gone */ }
  }
  return { renderer, own };
}

await writeInput();
console.log(`input: ${count.toLocaleString('en')} lines (${options.form}), ${statSync(input).size.toLocaleString('en')} bytes`);
const wanted = { csv: nativeOutput('csv'), json: nativeOutput('json') };
const { browser, close } = await launchBrowser();
const downloads = join(folder, 'downloads');
try {
  const page = await openSite(browser, options.site, []);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  await page.waitForFunction(() => window.kovraFormReady, { timeout: 20000 });
  await page.click(`#batch-form input[value="${form.kind}"]`);
  await (await page.$('#batch-file')).uploadFile(input);
  const pid = browser.process().pid;
  const peak = { renderer: 0, own: 0 };
  const sampler = setInterval(() => {
    const m = memory(pid);
    peak.renderer = Math.max(peak.renderer, m.renderer);
    peak.own = Math.max(peak.own, m.own);
  }, 100);
  await page.$eval('#batch-form button[type=submit]', (b) => b.click());
  await page.waitForFunction(() => window.kovraBatchDone, { timeout: 0, polling: 500 });
  clearInterval(sampler);
  const seconds = await page.evaluate(() => window.kovraBatchSeconds);
  const summary = await page.$eval('#batch-result .summary', (p) => p.textContent);
  console.log(`page: ${summary}`);
  console.log(`batch: ${seconds.toFixed(1)} s for both outputs, ${Math.round(count / seconds).toLocaleString('en')} lines a second`);
  console.log(`peak memory: the page's renderer ${(peak.renderer / 1e6).toFixed(0)} MB, the browser process ${(peak.own / 1e6).toFixed(0)} MB`);
  const offered = await page.$$eval('#batch-result a.download', (links) => links.length);
  if (offered !== 2) throw new Error(`${offered} downloads offered, not 2`);
  // One download at a time: the browser holds a second one started at once for the user's leave.
  for (const format of ['csv', 'json']) {
    const done = new Promise((resolve) => {
      const listener = (e) => { if (e.state === 'completed') { cdp.off('Browser.downloadProgress', listener); resolve(); } };
      cdp.on('Browser.downloadProgress', listener);
    });
    await page.$eval(`#batch-result a.download[download$=".${format}"]`, (a) => a.click());
    await done;
  }
  for (const format of ['csv', 'json']) {
    const name = readdirSync(downloads).find((n) => n.endsWith(`.${format}`));
    let same = false;
    try { execFileSync('cmp', ['-s', join(downloads, name), wanted[format]]); same = true; } catch { same = false; }
    console.log(`download ${name}: ${statSync(join(downloads, name)).size.toLocaleString('en')} bytes, ${same ? 'byte for byte' : 'NOT'} the native command's`);
  }
} finally {
  await close();
  rmSync(folder, { recursive: true, force: true });
}
