// The console program in a real terminal: the native kovra in a tmux pane of
// 80 by 25, keys sent with send-keys, the screen read with capture-pane. Its
// rows are what the page's terminal must show for the same keys.
import { execFileSync } from 'node:child_process';
import { readFileSync, existsSync } from 'node:fs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The system calls in which a program waits for its input (x86-64 numbers):
// read, poll, select, pselect6, ppoll.
const WAITING_CALLS = new Set(['0', '7', '23', '270', '271']);

export class TmuxReference {
  constructor(kovra) {
    this.kovra = kovra;
    this.runs = 0;
    this.pid = null;
  }

  tmux(...args) {
    return execFileSync('tmux', ['-L', this.socket, ...args], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  }

  async start() {
    this.stop();
    // A server of its own for each run: a new one on the old socket can race the old one's exit.
    this.runs += 1;
    this.socket = `kovra-web-test-${process.pid}-${this.runs}`;
    // The shell stays after the program, so that its last screen stays as it was.
    this.tmux('new-session', '-d', '-s', 'kovra', '-x', '80', '-y', '25',
      `'${this.kovra}'; sleep 3600`);
    this.tmux('set-option', '-t', 'kovra', 'status', 'off');
    const shell = this.tmux('display-message', '-p', '-t', 'kovra', '#{pane_pid}').trim();
    for (let i = 0; i < 100 && !this.pid; i += 1) {
      try {
        this.pid = execFileSync('pgrep', ['-P', shell, '-x', 'kovra'], { encoding: 'utf8' }).trim().split('\n')[0];
      } catch {
        await sleep(20);
      }
    }
    if (!this.pid) throw new Error('kovra did not start in tmux');
    return this.settle();
  }

  stop() {
    if (!this.socket) return;
    try { this.tmux('kill-server'); } catch { /* no server */ }
    this.pid = null;
  }

  ended() {
    return !existsSync(`/proc/${this.pid}`);
  }

  waiting() {
    try {
      const call = readFileSync(`/proc/${this.pid}/syscall`, 'utf8').split(' ');
      return WAITING_CALLS.has(call[0]) && (call[0] !== '0' || call[1] === '0x0');
    } catch {
      return false;
    }
  }

  // Until the program waits for a key (twice in a row) or has ended, and
  // tmux has drawn what it wrote.
  async settle() {
    let calm = 0;
    for (let i = 0; i < 400; i += 1) {
      if (this.ended()) break;
      calm = this.waiting() ? calm + 1 : 0;
      if (calm >= 2) break;
      await sleep(25);
    }
    await sleep(60);
    return this.screen();
  }

  screen() {
    const text = this.tmux('capture-pane', '-p', '-t', 'kovra');
    const rows = text.split('\n').slice(0, 25).map((row) => row.replace(/ +$/, ''));
    while (rows.length < 25) rows.push('');
    return rows;
  }

  // Printable text, sent literally.
  async type(text) {
    if (text.length) this.tmux('send-keys', '-t', 'kovra', '-l', '--', text);
    return this.settle();
  }

  // A key by its tmux name: Enter, BSpace, Left, Escape, Tab, C-d, Up, F1.
  async press(key) {
    this.tmux('send-keys', '-t', 'kovra', key);
    return this.settle();
  }

  // Several lines at once, as a terminal pastes them (line ends as Enter).
  async paste(text) {
    this.tmux('set-buffer', '-b', 'kovra-paste', text);
    this.tmux('paste-buffer', '-b', 'kovra-paste', '-t', 'kovra', '-d');
    return this.settle();
  }
}
