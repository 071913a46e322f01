// What the address and the network give the page: a seed in the address
// that is none is said to be, and the seed in use is shown with a link that
// plays the same game again; make serve-web's server sends each file
// compressed where the browser takes it, and over a phone's network a bar
// shows the page coming.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

import {PredefinedNetworkConditions} from 'puppeteer-core';

import {
  expectScreen, headlessShot, launch, native, openGame, press, runDirectory, serve, site, started, tempDir,
} from './harness.mjs';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

let server;
before(async () => { server = await serve(site); });
after(() => server.close());

const kPhone = {hasTouch: true, isMobile: true, deviceScaleFactor: 3};

// The seed link and what the page says of the address's seed.
const seedShown = (page) => page.evaluate(() => {
  const link = document.getElementById('seed'), refused = document.getElementById('seed-refused');
  return {shown: !link.hidden && link.getClientRects().length > 0, text: link.textContent, href: link.href,
    refused: refused.hidden ? null : refused.textContent};
});

test('a seed in the address that is none is said to be; the seed in use is shown, with a link that plays it again',
  async () => {
    // What the address gives, and the seed the game must play with (null:
    // the clock's, any).
    const cases = [
      ['abc', null], ['-1', null], ['', null], ['1e3', null], [' 5', null], ['18446744073709551616', null],
      ['000000000000000000001', null],  // 21 digits: the runner takes 20 at most
      ['0', '0'], ['18446744073709551615', '18446744073709551615'], ['00000000000000000042', '42'],
      [undefined, null],
    ];
    const browser = await launch(tempDir('profile'));
    try {
      let replay;
      for (const [given, inUse] of cases) {
        const what = given === undefined ? 'no seed' : `?seed=${given}`;
        const page = await openGame(browser, given === undefined ? server.url : `${server.url}?seed=${encodeURIComponent(given)}`);
        const seen = await seedShown(page);
        const seed = /^Seed (\d+)$/.exec(seen.text)?.[1];
        assert.ok(seen.shown && seed, `${what}: no seed shown (${JSON.stringify(seen)})`);
        if (inUse !== null) assert.equal(seed, inUse, what);
        assert.equal(new URL(seen.href).searchParams.get('seed'), seed, `${what}: the link plays another seed`);
        const refused = given !== undefined && inUse === null;
        assert.equal(seen.refused !== null, refused, `${what}: ${seen.refused}`);
        if (refused) assert.ok(seen.refused.startsWith(`"${given}" is not a seed`), seen.refused);
        if (given === 'abc') replay = {link: seen.href, seed};
        await page.close();
      }

      // The clock's seed, from its link: the same game as the runner's with it.
      const page = await openGame(browser, replay.link);
      assert.equal((await seedShown(page)).refused, null, 'the link\'s seed is refused');
      const keys = 'ENTER ENTER ENTER ENTER "Ann" ENTER DOWN ENTER ESC ENTER';
      await press(page, keys);
      await expectScreen(page, headlessShot(native, runDirectory(native, 'replay'), replay.seed, keys),
        `the first roll of seed ${replay.seed}`);
    } finally {
      await browser.close();
    }
  });

// make serve-web's server (its own command line), on a free port.
async function startPageServer() {
  const child = spawn(process.execPath, [path.join(top, 'tools/web/serve.mjs'), site, '0'],
    {stdio: ['ignore', 'pipe', 'ignore']});
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(out);
      if (m) resolve(m[0]);
    });
    child.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
  return {url, close: () => child.kill()};
}

function request(url, {method = 'GET', headers = {}} = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request(url, {method, headers}, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(parts)}));
    });
    req.on('error', reject);
    req.end();
  });
}

const kDecode = {br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identity: (b) => b};

test('make serve-web sends each file compressed as the browser takes it, with the type it needs', async () => {
  const pages = await startPageServer();
  try {
    const cases = [
      ['/', 'index.html', 'gzip, deflate, br, zstd', 'br', 'text/html'],
      ['/valmorada.wasm', 'valmorada.wasm', 'gzip, deflate, br', 'br', 'application/wasm'],
      // Plain http to another machine: no brotli.
      ['/valmorada.data', 'valmorada.data', 'gzip, deflate', 'gzip', 'application/octet-stream'],
      ['/valmorada.js', 'valmorada.js', '', 'identity', 'text/javascript'],
      ['/style.css', 'style.css', 'br;q=0, gzip;q=0.5', 'gzip', 'text/css'],
      ['/page.js', 'page.js', 'identity', 'identity', 'text/javascript'],
      // Compressed already.
      ['/valmorada.png', 'valmorada.png', 'br, gzip', 'identity', 'image/png'],
    ];
    for (const [url, file, accept, encoding, type] of cases) {
      const got = await request(pages.url + url.slice(1), {headers: {'Accept-Encoding': accept}});
      const what = `${url} for "${accept}"`;
      assert.equal(got.status, 200, what);
      assert.equal(got.headers['content-encoding'] || 'identity', encoding, what);
      assert.ok(got.headers['content-type'].startsWith(type), `${what}: ${got.headers['content-type']}`);
      assert.equal(Number(got.headers['content-length']), got.body.length, what);
      assert.ok(kDecode[encoding](got.body).equals(fs.readFileSync(path.join(site, file))), `${what}: not the file`);
    }
    const head = await request(`${pages.url}valmorada.wasm`, {method: 'HEAD', headers: {'Accept-Encoding': 'br'}});
    assert.deepEqual([head.status, Number(head.headers['content-length']), head.body.length],
      [200, fs.statSync(path.join(site, 'valmorada.wasm.br')).size, 0]);
    const again = await request(`${pages.url}valmorada.wasm`, {headers: {'If-Modified-Since': head.headers['last-modified']}});
    assert.equal(again.status, 304, 'an unchanged file sent again');
    // Nothing beside the page.
    for (const outside of ['../Makefile', '..%2fMakefile', 'nothing.js']) {
      assert.equal((await request(pages.url + outside)).status, 404, outside);
    }
  } finally {
    pages.close();
  }
});

test('over a phone\'s network the page comes in a ninth of its bytes, and a bar shows it coming', async () => {
  const pages = await startPageServer();
  const browser = await launch(tempDir('profile'));
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 390, height: 844, ...kPhone});
    // The bar as it is every 20 ms until the first frame, and once after.
    await page.evaluateOnNewDocument(() => {
      window.barSeen = [];
      const look = () => {
        const bar = document.getElementById('loading');
        const drawn = window.Module?.gameState?.().framesShown > 0;
        window.barSeen.push({value: bar.hasAttribute('value') ? bar.value : null,
          shown: !bar.hidden && bar.getClientRects().length > 0, drawn});
        if (!drawn) setTimeout(look, 20);
      };
      document.addEventListener('DOMContentLoaded', look);
    });
    await page.emulateNetworkConditions(PredefinedNetworkConditions['Fast 3G']);
    await page.goto(pages.url);
    await started(page);
    // The bar's last look comes up to 20 ms after the first frame.
    await page.waitForFunction(() => window.barSeen.at(-1)?.drawn);
    const got = await page.evaluate(() => {
      const all = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      return {seen: window.barSeen, sent: all.reduce((n, e) => n + e.encodedBodySize, 0),
        size: all.reduce((n, e) => n + e.decodedBodySize, 0)};
    });
    assert.ok(got.size > 2e6 && got.sent * 9 < got.size, `${got.sent} bytes sent of ${got.size}`);
    const shown = got.seen.filter((s) => s.shown && !s.drawn).map((s) => s.value);
    assert.ok(shown.some((v) => v > 0.1 && v < 0.9), `the bar never showed the page half come: ${shown}`);
    assert.deepEqual(shown, [...shown].sort((a, b) => a - b), 'the bar went back');
    assert.equal(got.seen.at(-1).shown, false, 'the bar stays over the game');
  } finally {
    await browser.close();
    pages.close();
  }
});
