// What the browser checks and the page's benchmark share: the built page
// served on 127.0.0.1, Debian's chromium driven by puppeteer-core, keys
// pressed from a key script as valmorada-headless reads it, and the runner's
// screenshots of the same seed and keys.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

import {readPng} from './png.mjs';

// The built page and the native programs its checks compare it with
// (make check-web names them; by default the builds beside the sources).
const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = path.resolve(process.env.VALMORADA_WEB_SITE || path.join(top, 'build-web'));
export const native = path.resolve(process.env.VALMORADA_WEB_NATIVE || path.join(top, 'build-web-native'));

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.png': 'image/png', '.data': 'application/octet-stream',
};

// Serves dir; with gzip, what a client accepts compressed is sent so. sent
// counts the bytes of the bodies sent.
export async function serve(dir, {gzip = false} = {}) {
  const counts = {sent: 0};
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(dir, path.normalize(name));
    fs.readFile(file, (error, body) => {
      if (error || !file.startsWith(dir)) {
        res.writeHead(404);
        res.end();
        return;
      }
      const headers = {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store'};
      if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = zlib.gzipSync(body, {level: 9});
        headers['Content-Encoding'] = 'gzip';
      }
      counts.sent += body.length;
      res.writeHead(200, headers);
      res.end(body);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/`, counts, close: () => server.close()};
}

// chromium from $CHROMIUM, else the first on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
      }
    }
  }
  throw new Error('no chromium on PATH (or set CHROMIUM)');
}

// A browser on its own profile (kept in profile, so that a second launch on
// it finds what the first one stored).
export function launch(profile) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  // Chromium will not start as root without it; nobody else needs it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: findChromium(), headless: true, userDataDir: profile, args});
}

// A folder of its own, removed when the process ends unless kept.
const made = [];
process.on('exit', () => made.forEach((dir) => fs.rmSync(dir, {recursive: true, force: true})));
export function tempDir(what, {keep = false} = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `valmorada-web-${what}-`));
  if (!keep) made.push(dir);
  return dir;
}

// The game's page, opened and running; its uncaught errors are collected in
// page.errors.
// Without audio the page is as a browser without Web Audio; device gives the
// rest of the viewport (a phone's: hasTouch, isMobile, deviceScaleFactor).
// stub runs in the page before its own scripts, given stubArgument; offer is
// the answer to the page's offer to continue a game under way, given before
// the program starts.
export async function openGame(browser, url,
  {width = 1000, height = 800, audio = true, device = {}, stub, stubArgument, offer} = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport({width, height, ...device});
  if (!audio) {
    await page.evaluateOnNewDocument(() => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    });
  }
  if (stub) await page.evaluateOnNewDocument(stub, stubArgument);
  await page.goto(url);
  if (offer) await answer(page, offer);
  await started(page);
  return page;
}

// The page at url in a browser of its own (on profile, to find again what an
// earlier one stored); play(page) drives it, and no error may escape the page
// meanwhile. The rest of the options are openGame's.
export async function withGame(url, play, {profile = tempDir('profile'), ...options} = {}) {
  const browser = await launch(profile);
  try {
    const page = await openGame(browser, url, options);
    await play(page);
    assert.deepEqual(page.errors, [], 'errors escaped the page');
  } finally {
    await browser.close();
  }
}

// The canvas now against the runner's screen: on a difference both pictures
// are kept for a look.
export async function expectScreen(page, reference, what) {
  const canvas = await canvasPixels(page);
  const differing = differingPixels(canvas, reference);
  if (differing === 0) return;
  const name = what.replace(/\W+/g, '-');
  const failures = tempDir('pictures', {keep: true});
  const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  fs.writeFileSync(path.join(failures, `${name}.page.png`), Buffer.from(url.split(',')[1], 'base64'));
  fs.writeFileSync(path.join(failures, `${name}.headless.png`), reference.png);
  assert.fail(`${what}: ${differing} pixels differ from the runner's (pictures in ${failures})`);
}

// Puts entries into the page's storage (IndexedDB "valmorada", store
// "files", as the game keeps them) from a page of its address; each is
// [key, value] with the value {bytes: text}, {buffer: text}, {blob: text} or
// any plain value.
export function putInStorage(page, entries) {
  return page.evaluate((entries) => new Promise((resolve, reject) => {
    const value = (v) => {
      if (v === null || typeof v !== 'object') return v;
      const bytes = new TextEncoder().encode(v.bytes ?? v.buffer ?? v.blob);
      return 'bytes' in v ? bytes : 'buffer' in v ? bytes.buffer : new Blob([bytes]);
    };
    const open = indexedDB.open('valmorada', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('files');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('files', 'readwrite');
      for (const [key, v] of entries) tx.objectStore('files').put(value(v), key);
      tx.oncomplete = () => {
        open.result.close();
        resolve();
      };
      tx.onerror = () => reject(tx.error);
    };
  }), entries);
}

// A file as the page's storage keeps it, as text, or null.
export function keptText(page, name) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open('valmorada', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('files');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('files').objectStore('files').get(name);
      get.onsuccess = () => {
        open.result.close();
        resolve(get.result ? new TextDecoder().decode(get.result) : null);
      };
      get.onerror = () => reject(get.error);
    };
  }), name);
}

// The text of the page's question (outside the game's screen), once it is
// up; its tab is brought to the front.
export async function question(page, timeout = 20000) {
  // Polled: a tab behind another draws no animation frames.
  await page.waitForFunction(() => !document.getElementById('ask').hidden, {timeout, polling: 50});
  await page.bringToFront();
  return page.$eval('#ask-text', (p) => p.textContent);
}

// The page's question answered by a click on the button that says answer;
// its text.
export async function answer(page, answer, timeout = 20000) {
  const text = await question(page, timeout);
  for (const button of await page.$$('#ask button')) {
    if (await button.evaluate((b) => b.textContent) === answer) {
      await button.click();
      return text;
    }
  }
  throw new Error(`the question "${text}" has no answer "${answer}"`);
}

export async function started(page) {
  await page.waitForFunction(() => window.Module?.gameState?.().framesShown > 0, {timeout: 20000});
}

const state = (page) => page.evaluate(() => Module.gameState());

// Until the program waits for a key with none queued: where the runner hands
// it the next key of its script.
export async function awaitKeyWait(page, timeout = 30000) {
  await page.waitForFunction(() => {
    const s = Module.gameState();
    return s.ended || (s.waiting === 'key' && s.queued === 0);
  }, {timeout, polling: 50});
  return state(page);
}

const kNamed = {
  ENTER: 'Enter', ESC: 'Escape', TAB: 'Tab', BS: 'Backspace', SPACE: 'Space', UP: 'ArrowUp',
  DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', HOME: 'Home', END: 'End',
  PGUP: 'PageUp', PGDN: 'PageDown', INS: 'Insert', DEL: 'Delete',
};
for (let n = 1; n <= 10; ++n) kNamed[`F${n}`] = `F${n}`;

// The keys of a key script (named keys and "text"; # comments), each a
// puppeteer key name or a character.
export function scriptKeys(script) {
  const keys = [];
  const token = /#[^\n]*|"((?:[^"\\]|\\.)*)"|(\S+)/g;
  for (let m; (m = token.exec(script));) {
    if (m[0].startsWith('#')) continue;
    if (m[1] !== undefined) {
      for (const c of m[1].replace(/\\(.)/g, '$1')) keys.push(c);
    } else if (kNamed[m[2].toUpperCase()]) {
      keys.push(kNamed[m[2].toUpperCase()]);
    } else {
      throw new Error(`a key these checks do not press: ${m[2]}`);
    }
  }
  return keys;
}

// Presses the script's keys one by one, each when the program waits for a
// key, as the runner delivers its untimed keys; then waits for the next wait.
export async function press(page, script) {
  for (const key of scriptKeys(script)) {
    const s = await awaitKeyWait(page);
    if (s.ended) throw new Error(`the program ended before the key ${key}`);
    await page.keyboard.press(key);
  }
  return awaitKeyWait(page);
}

// The canvas's backing store as RGBA bytes, as getImageData reads it.
export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return {width: canvas.width, height: canvas.height, bytes: btoa(text)};
  });
  return {width: base64.width, height: base64.height, rgba: Buffer.from(base64.bytes, 'base64')};
}

// A fresh copy of the run directory, as a first start finds it.
export function runDirectory(native, what) {
  const dir = tempDir(what);
  fs.cpSync(path.join(native, 'game-files'), dir, {recursive: true});
  return dir;
}

// The runner's last screen after the keys, in dir, in the view the page
// starts in (the modern one); it must stop where the page stands: out of keys
// at a wait (90) or at the program's end (0).
export function headlessShot(native, dir, seed, script,
                             {program = 'valmorada-headless', view = 'modern', args: more = []} = {}) {
  const work = tempDir('reference');
  const keys = path.join(work, 'keys');
  const shot = path.join(work, 'screen.png');
  fs.writeFileSync(keys, script);
  const args = program === 'valmorada-headless'
    ? ['--dir', dir, '--seed', String(seed), '--view', view, '--keys', keys, '--screenshot', shot, ...more]
    : [dir, keys, shot, String(seed)];
  const run = spawnSync(path.join(native, program), args, {encoding: 'utf8'});
  if (run.status !== 90 && run.status !== 0) throw new Error(`${program} ended with ${run.status}: ${run.stderr}`);
  const png = fs.readFileSync(shot);
  return {...readPng(png), png};
}

// Differing pixels between two pictures of one size.
export function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height;
  let n = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    if (a.rgba.readUInt32LE(i) !== b.rgba.readUInt32LE(i)) ++n;
  }
  return n;
}
