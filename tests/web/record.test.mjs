// The page's recording in Debian's chromium: a game played on the page, with
// keys pressed during the introduction's wait and a computer player's turn
// and a click, saved with "Save recording", plays again in valmorada-headless
// to the page's screen and the page's saved game.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {
  awaitKeyWait, expectScreen, headlessShot, keptText, native, press, runDirectory, serve, site, withGame,
} from './harness.mjs';


let server;
before(async () => { server = await serve(site); });
after(() => server.close());

const state = (page) => page.evaluate(() => Module.gameState());
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Until the program is in a timed wait (a delay, a computer's pause).
const awaitTimedWait = (page) =>
  page.waitForFunction(() => Module.gameState().waiting === 'timed', {timeout: 30000, polling: 20});

// The CSS pixel at the middle of page pixel (x, y).
async function onCanvas(page, x, y) {
  const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  return [box.left + (x + 0.5) * box.width / 640, box.top + (y + 0.5) * box.height / 350];
}

// What "Save recording" downloads (the test keeps the download itself).
async function savedRecording(page) {
  const link = await page.$eval('#recording', (a) => {
    a.addEventListener('click', (e) => e.preventDefault());
    a.click();
    return {href: a.href, download: a.download, hidden: a.hidden};
  });
  assert.equal(link.hidden, false, 'no Save recording under the screen');
  assert.match(link.href, /^data:text\/plain;charset=utf-8,/);
  return {text: decodeURIComponent(link.href.slice(link.href.indexOf(',') + 1)), download: link.download};
}

test('a game recorded on the page plays again in the runner', () => withGame(`${server.url}?seed=5`, async (page) => {
  // Enter during the introduction's ten seconds: it counts once they are over.
  await awaitTimedWait(page);
  await page.keyboard.press('Enter');
  // A computer player, then a human named b; Esc starts the game.
  await press(page, 'ENTER DOWN ENTER ENTER ENTER "b" ENTER');
  await page.keyboard.press('Escape');
  // The computer's turn: Enter in one of its waits, then F1 in another,
  // which opens the options menu.
  await awaitTimedWait(page);
  await pause(1500);
  await awaitTimedWait(page);
  await page.keyboard.press('Enter');
  await pause(1000);
  await awaitTimedWait(page);
  await page.keyboard.press('F1');
  await awaitKeyWait(page);
  // "Save game & resume play", clicked; Enter for each thing it says.
  await page.mouse.click(...await onCanvas(page, 380, 96));
  await press(page, 'ENTER ENTER');
  assert.equal((await state(page)).ended, false);

  const {text, download} = await savedRecording(page);
  assert.equal(text, await page.evaluate(() => Module.recording()));
  assert.equal(download, 'valmorada-5.keys');
  assert.match(text, /^# Valmorada .*\n(# .*\n)*#  *valmorada-headless --seed 5 --speed normal --view modern --keys /);
  const timed = text.match(/^sleep:\d+ \S+/gm) || [];
  assert.ok(timed.length >= 3, `the keys of the waits are not held back:\n${text}`);
  assert.match(text, /click:380,96/);

  const dir = runDirectory(native, 'replay');
  await expectScreen(page, headlessShot(native, dir, 5, text), 'the recording played again');
  assert.equal(fs.readFileSync(path.join(dir, 'GAME.PLY'), 'utf8'), await keptText(page, 'GAME.PLY'),
    'the runner saved another game');
}));
