// The last steps of the site's build (scripts/web.sh): the stylesheet into
// the page itself, so that no stylesheet stands between the page and its
// first paint, and the loader of the programs (program.js) into its head, so
// that the form's program is asked for while the page still arrives; the
// site's version on each script's address and in the
// service worker, so that a new build is fetched whole on the next visit
// and never mixed with the files of an old one; and each file compressed
// beside itself (name.gz, name.br) for servers that send a file's
// precompressed twin. Before all that, what the page shows before its
// programs have come: the form's filled-in example with its answer, and the
// dialogue's first screen, each made by the program itself (prerender.mjs).
//   node site.mjs SITE_DIR
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync, readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync, brotliCompressSync, constants } from 'node:zlib';
import { formExample, dialogueScreen } from './prerender.mjs';

const site = process.argv[2];
const path = (name) => join(site, name);

// Puts `text` in the page in place of `mark`, which the page must hold once.
function fill(page, mark, text) {
  const at = page.indexOf(mark);
  if (at < 0 || page.indexOf(mark, at + 1) >= 0) throw new Error(`index.html holds ${JSON.stringify(mark)} ${at < 0 ? 'nowhere' : 'twice'}`);
  return page.slice(0, at) + text + page.slice(at + mark.length);
}
const escapeAttribute = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

{
  const example = await formExample(site);
  const screen = await dialogueScreen(site);
  let page = readFileSync(path('index.html'), 'utf8');
  page = fill(page, '<select id="typed-calendar" name="calendar" aria-describedby="typed-calendar-error"></select>',
    `<select id="typed-calendar" name="calendar" aria-describedby="typed-calendar-error">`
    + `<option value="${escapeAttribute(example.calendar.value)}">${escapeAttribute(example.calendar.title)}</option></select>`);
  page = fill(page, '<input id="typed-date" name="date" type="text"',
    `<input id="typed-date" name="date" type="text" value="${escapeAttribute(example.date)}"`);
  page = fill(page, '<div class="result" id="typed-result" aria-live="polite"></div>',
    `<div class="result" id="typed-result" aria-live="polite" data-example="0">${example.html}</div>`);
  page = fill(page, '<pre class="screen-first" tabindex="0"></pre>', `<pre class="screen-first" tabindex="0">${screen}</pre>`);
  writeFileSync(path('index.html'), page);
}

const stylesheet = readFileSync(path('style.css'), 'utf8');
rmSync(path('style.css'));
const loader = readFileSync(path('program.js'), 'utf8');

const files = readdirSync(site).filter((name) => !/\.(gz|br)$/.test(name)).sort();
const hash = createHash('sha256');
for (const name of files) hash.update(name).update('\0').update(readFileSync(path(name))).update('\0');
hash.update(stylesheet);
const version = hash.digest('hex').slice(0, 12);
rmSync(path('program.js'));

// Each script and the stylesheet of the terminal under the version's address.
let page = readFileSync(path('index.html'), 'utf8');
page = page.replace('<link rel="stylesheet" href="style.css">', () => `<style>\n${stylesheet.trim()}\n</style>`);
page = page.replace('<script src="program.js"></script>',
  () => `<script data-version="${version}">\n${loader.trim()}\n</script>`);
page = page.replace(/<script src="([\w.-]+\.js)"/g, (all, name) => `<script src="${name}?v=${version}"`);
writeFileSync(path('index.html'), page);

const versioned = ['kovra-wasm.js', 'kovra.js', 'kovra-dialogue-wasm.js', 'kovra-dialogue.js', 'terminal.js', 'chart.js',
  'form.js', 'batch.js', 'xterm.js', 'xterm.css'].map((name) => `${name}?v=${version}`);
const offline = ['./', ...versioned, 'manifest.webmanifest', 'icon.svg'];
const worker = readFileSync(path('sw.js'), 'utf8')
  .replace(/^const SITE = .*$/m, `const SITE = ${JSON.stringify({ version, files: offline })};`);
writeFileSync(path('sw.js'), worker);

for (const name of readdirSync(site).filter((n) => !/\.(gz|br)$/.test(n))) {
  const bytes = readFileSync(path(name));
  writeFileSync(path(`${name}.gz`), gzipSync(bytes, { level: 9 }));
  writeFileSync(path(`${name}.br`), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
console.log(`version ${version}`);
