// The page in headless Chromium: typing into its terminal as a person does
// (keyboard events into xterm.js), pasting, and reading the screen back.
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export const KEYS = {
  // name: [puppeteer key, tmux key]
  Enter: ['Enter', 'Enter'],
  Backspace: ['Backspace', 'BSpace'],
  Left: ['ArrowLeft', 'Left'],
  Escape: ['Escape', 'Escape'],
  Tab: ['Tab', 'Tab'],
  Up: ['ArrowUp', 'Up'],
  F1: ['F1', 'F1'],
  CtrlD: ['Control+d', 'C-d'],
};

export async function launchBrowser({ debuggingPort = false } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'kovra-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=1280,900',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // Lighthouse drives the browser through a port of its own.
  if (debuggingPort) args.push('--remote-debugging-port=0');
  const browser = await puppeteer.launch({
    executablePath: process.env.KOVRA_CHROMIUM || '/usr/bin/chromium',
    ignoreDefaultArgs: true,
    args,
    pipe: !debuggingPort,
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A page that records every request outside the site folder (and stops it).
// Options: `hold(file)` gives, for a file of the site, 'missing' to answer it
// with a failure, a number of milliseconds to answer it that much later, or
// nothing; `query` is added to the address; `width` and `height` set the view.
export async function openSite(browser, siteDir, strayRequests, options = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: options.width || 1200, height: options.height || 900 });
  const root = pathToFileURL(siteDir).href.replace(/\/?$/, '/');
  await page.setRequestInterception(true);
  page.on('request', async (request) => {
    const url = request.url();
    if (url.startsWith(root) || url.startsWith('data:') || url.startsWith('blob:')) {
      const held = options.hold && options.hold(url.slice(root.length).split('?')[0]);
      if (held === 'missing') {
        request.abort('failed');
        return;
      }
      if (typeof held === 'number') await new Promise((resolve) => setTimeout(resolve, held));
      request.continue();
    } else {
      strayRequests.push(url);
      request.abort();
    }
  });
  page.on('pageerror', (error) => strayRequests.push(`page error: ${error.message}`));
  if (options.beforeLoad) await options.beforeLoad(page);
  const opening = page.goto(`${root}index.html${options.query || ''}`);
  if (options.whileLoading) await options.whileLoading(page);
  await opening;
  return page;
}

export class PageTerminal {
  constructor(page) {
    this.page = page;
  }

  // The terminal loads xterm.js when it comes near the screen, as a person scrolling to it brings it.
  async settle() {
    if (!this.shown) {
      await this.page.evaluate(() => document.getElementById('dialogue').scrollIntoView({ block: 'start' }));
      this.shown = true;
    }
    await this.page.waitForFunction(() => window.kovraReady() || window.kovraEnded(), { timeout: 10000 });
    return this.screen();
  }

  screen() {
    return this.page.evaluate(() => window.kovraScreen());
  }

  ended() {
    return this.page.evaluate(() => window.kovraEnded());
  }

  async focus() {
    await this.page.click('#terminal');
  }

  async type(text) {
    await this.page.keyboard.type(text);
    return this.settle();
  }

  async press(name) {
    const key = KEYS[name][0];
    if (key.startsWith('Control+')) {
      await this.page.keyboard.down('Control');
      await this.page.keyboard.press(key.slice('Control+'.length));
      await this.page.keyboard.up('Control');
    } else {
      await this.page.keyboard.press(key);
    }
    return this.settle();
  }

  // A paste as the browser delivers it from the clipboard.
  async paste(text) {
    await this.page.evaluate((data) => {
      const target = document.querySelector('#terminal textarea');
      const clipboardData = new DataTransfer();
      clipboardData.setData('text/plain', data);
      target.dispatchEvent(new ClipboardEvent('paste', { clipboardData, bubbles: true, cancelable: true }));
    }, text);
    return this.settle();
  }

  async startAgain() {
    await this.page.click('#start-again');
    await this.page.waitForFunction(() => window.kovraReady(), { timeout: 10000 });
    await this.focus();
    return this.screen();
  }
}
