// The browser edition's figures, in Debian's chromium from 127.0.0.1: the
// page opened to the introduction's first screen from make serve-web's
// server (REPEATS fresh profiles, nothing cached), the bytes it fetches with
// brotli (as that server sends it), gzip and none, its main thread's task
// time over 10 s at the main menu, and its memory there.
//   node bench/web_figures.mjs      (make bench-web; VALMORADA_WEB_SITE names the page)
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {awaitKeyWait, launch, openGame, press, serve, tempDir} from '../tests/web/harness.mjs';
import {pageServer} from '../tools/web/serve.mjs';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = path.resolve(process.env.VALMORADA_WEB_SITE || path.join(top, 'build-web'));
const repeats = Number(process.env.REPEATS || 5);
const kIdleMs = 10000;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kB = (n) => `${(n / 1000).toFixed(0)} kB`;
const MiB = (n) => `${(n / 1048576).toFixed(1)} MiB`;

// make serve-web's server, which sends the brotli twins to chromium.
async function servePage() {
  const server = pageServer(site);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()};
}

// One fresh browser: the first frame's time and the bytes of the bodies
// fetched until then, as they came over the network.
async function openOnce(how) {
  const server = how === 'br' ? await servePage() : await serve(site, {gzip: how === 'gzip'});
  const browser = await launch(tempDir('bench'));
  try {
    const page = await openGame(browser, server.url);
    return await page.evaluate(() => ({
      firstFrameMs: Module.gameState().firstFrameMs,
      bytes: [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .reduce((n, e) => n + e.encodedBodySize, 0),
    }));
  } finally {
    await browser.close();
    server.close();
  }
}

const compressed = [];
for (let i = 0; i < repeats; ++i) compressed.push(await openOnce('br'));
const gzipped = await openOnce('gzip');
const plain = await openOnce('plain');

const server = await servePage();
const browser = await launch(tempDir('bench'));
let idle, memory;
try {
  const page = await openGame(browser, `${server.url}?seed=1`);
  await press(page, 'ENTER');
  await awaitKeyWait(page);
  const before = await page.metrics();
  await new Promise((resolve) => setTimeout(resolve, kIdleMs));
  const after = await page.metrics();
  idle = (after.TaskDuration - before.TaskDuration) * 1000;
  memory = {
    heapUsed: after.JSHeapUsedSize, heapTotal: after.JSHeapTotalSize,
    wasm: (await page.evaluate(() => Module.gameState())).wasmBytes,
  };
} finally {
  await browser.close();
  server.close();
}

const times = compressed.map((r) => r.firstFrameMs);
console.log(`| figure | value |`);
console.log(`|---|---|`);
console.log(`| page opened to the introduction's first screen | ${median(times).toFixed(0)} ms (median of ${repeats}; ${Math.min(...times).toFixed(0)}–${Math.max(...times).toFixed(0)} ms) |`);
console.log(`| bytes fetched, brotli | ${kB(median(compressed.map((r) => r.bytes)))} |`);
console.log(`| bytes fetched, gzip | ${kB(gzipped.bytes)} |`);
console.log(`| bytes fetched, uncompressed | ${kB(plain.bytes)} |`);
console.log(`| main-thread task time at the main menu | ${idle.toFixed(1)} ms in ${kIdleMs / 1000} s (${(idle / kIdleMs * 100).toFixed(2)}%) |`);
console.log(`| JavaScript heap at the main menu | ${MiB(memory.heapUsed)} used of ${MiB(memory.heapTotal)} |`);
console.log(`| wasm memory | ${MiB(memory.wasm)} |`);
