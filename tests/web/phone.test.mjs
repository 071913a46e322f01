// The page on a phone in Debian's chromium: an entry box says that a tap
// brings up the device's keyboard, and an amount brings up its number pad;
// in fullscreen the rules, the table, the events and the way out stay within
// reach; a tap or a swipe turns the rules' page and their mark closes them.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {awaitKeyWait, expectScreen, headlessShot, native, press, runDirectory, serve, site, withGame} from './harness.mjs';

let server;
before(async () => { server = await serve(site); });
after(() => server.close());

const kPhone = {hasTouch: true, isMobile: true, deviceScaleFactor: 3};
const kUpright = {width: 390, height: 844, device: kPhone};
const kSideways = {width: 844, height: 390, device: kPhone};
const game = (seed) => `${server.url}?seed=${seed}`;
const shot = (seed, keys) => headlessShot(native, runDirectory(native, 'phone'), seed, keys);

// The CSS pixel at the middle of page pixel (x, y).
async function onCanvas(page, x, y) {
  const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  return [box.left + (x + 0.5) * box.width / 640, box.top + (y + 0.5) * box.height / 350];
}

async function tapOn(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  assert.ok(box, `${selector} is not shown`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  return awaitKeyWait(page);
}

// Where the entry box's hint is, or null while it is not shown.
const hint = (page) => page.$eval('#entry-hint', (h) => {
  const r = h.getBoundingClientRect();
  return h.hidden || r.width === 0 ? null : {...r.toJSON(), text: h.textContent};
});
const field = (page) => page.$eval('#typing', (f) => ({focused: document.activeElement === f, inputMode: f.inputMode}));

// The keys to a name's box, and on to a deal's price, seed 7.
const kToName = 'ENTER ENTER ENTER ENTER';
const kToPrice = 'ENTER ENTER ENTER ENTER ENTER ENTER DOWN DOWN ENTER DOWN DOWN ENTER ENTER TAB ENTER';

test('an entry box says to tap it for the keyboard; an amount brings up the number pad', async () => {
  await withGame(game(7), async (page) => {
    for (const [keys, typed, inputMode, what] of [
      [kToName, 'Ann', 'text', 'a name'],
      ['ENTER ENTER DOWN ENTER', 'Bob', 'text', 'the second name'],
      [`ENTER ESC ${kToPrice}`, '1500', 'numeric', 'a price'],
    ]) {
      const s = await press(page, keys);
      assert.ok(s.entry, `no entry box for ${what}`);
      const shown = await hint(page);
      assert.ok(shown, `nothing says to tap the box for ${what}`);
      assert.match(shown.text, /^Tap the box/);
      // Under the box, on the picture.
      const [, boxBottom] = await onCanvas(page, 0, s.entry.bottom);
      const screen = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
      assert.ok(shown.top >= boxBottom && shown.bottom <= screen.bottom && shown.left >= 0 && shown.right <= 390,
        `the hint for ${what} is not under the box: ${JSON.stringify(shown)}`);
      assert.equal((await field(page)).inputMode, inputMode, `the keyboard for ${what}`);
      // A tap on the box (or on the hint) brings up the keyboard, and the hint goes.
      const tapAt = what === 'a name' ? [shown.x + shown.width / 2, shown.y + shown.height / 2]
        : await onCanvas(page, (s.entry.left + s.entry.right) >> 1, (s.entry.top + s.entry.bottom) >> 1);
      await page.touchscreen.tap(...tapAt);
      assert.equal((await field(page)).focused, true, `the keyboard is not up for ${what}`);
      assert.equal(await hint(page), null, `the hint stays over the keyboard for ${what}`);
      const cdp = await page.createCDPSession();
      for (const c of typed) await cdp.send('Input.insertText', {text: c});
      await cdp.detach();
      await awaitKeyWait(page);
    }
    await expectScreen(page, shot(7, `${kToName} "Ann" ENTER ENTER DOWN ENTER "Bob" ENTER ESC ${kToPrice} "1500"`),
      'the names and the price typed on the device\'s keyboard');
    await press(page, 'ENTER');
    assert.equal(await hint(page), null, 'the hint outlives the box');
  }, kUpright);

  // A keyboard at hand needs no tap.
  await withGame(game(7), async (page) => {
    assert.ok((await press(page, kToName)).entry);
    assert.equal(await hint(page), null, 'the hint is shown on a desktop');
  });
});

// The start of a game of two humans, seed 7: the board is up, F2 to F5 work.
const kStart = 'ENTER ENTER ENTER ENTER "Ann" ENTER DOWN ENTER ESC';

test('in fullscreen on a phone the rules, the table, the events and the way out stay within reach', () =>
  withGame(game(7), async (page) => {
    await press(page, kStart);
    await tapOn(page, '#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement?.id === 'stage');
    const buttons = await page.$$eval('#table-keys button, #fullscreen', (all) => all.map((b) => {
      const r = b.getBoundingClientRect();
      return {label: b.textContent, width: r.width, height: r.height, right: r.right, bottom: r.bottom};
    }));
    assert.deepEqual(buttons.map((b) => b.label), ['Fullscreen', 'Rules', 'Pace', 'Table', 'Events']);
    for (const b of buttons) {
      assert.ok(b.width >= 44 && b.height >= 44 && b.right <= 844 && b.bottom <= 390, `${b.label} out of reach`);
    }
    await tapOn(page, '#table-keys [title="F4"]');
    await expectScreen(page, shot(7, `${kStart} F4`), 'the table in fullscreen');
    await tapOn(page, '#table-keys [title="F5"]');
    await tapOn(page, '#table-keys [title="F2"]');
    await expectScreen(page, shot(7, `${kStart} F4 F5 F2`), 'the rules in fullscreen');
    await tapOn(page, '#keys [data-key="27"]');
    await expectScreen(page, shot(7, kStart), 'the board again');
    await tapOn(page, '#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === null);
  }, kSideways));

// A finger's slide from one page point to another.
async function swipe(page, [x1, y1], [x2, y2]) {
  const from = await onCanvas(page, x1, y1), to = await onCanvas(page, x2, y2);
  await page.touchscreen.touchStart(...from);
  for (let i = 1; i <= 4; ++i) {
    await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * i / 4, from[1] + (to[1] - from[1]) * i / 4);
  }
  await page.touchscreen.touchEnd();
  return awaitKeyWait(page);
}

test('a tap or a swipe turns the rules\' page; Esc, the Rules key or the mark closes them', () =>
  withGame(game(7), async (page) => {
    await press(page, kStart);
    let keys = `${kStart} F2`;
    await tapOn(page, '#table-keys [title="F2"]');
    const steps = [
      ['a tap', async () => page.touchscreen.tap(...await onCanvas(page, 320, 175)), 'PGDN'],
      ['a swipe to the left', () => swipe(page, [500, 200], [200, 190]), 'PGDN'],
      ['a swipe to the right', () => swipe(page, [200, 200], [450, 220]), 'PGUP'],
      ['a swipe up', () => swipe(page, [320, 300], [330, 100]), 'PGDN'],
      ['a finger that only wandered', () => swipe(page, [320, 200], [340, 220]), ''],
    ];
    for (const [what, act, key] of steps) {
      await act();
      await awaitKeyWait(page);
      keys += ` ${key}`;
      await expectScreen(page, shot(7, keys), `the rules after ${what}`);
    }
    // The mark at the top right closes them; so does Esc on the on-screen keys.
    await page.touchscreen.tap(...await onCanvas(page, 620, 10));
    await awaitKeyWait(page);
    await expectScreen(page, shot(7, kStart), 'the board after the mark');
    await tapOn(page, '#table-keys [title="F2"]');
    await tapOn(page, '#keys [data-key="27"]');
    await expectScreen(page, shot(7, kStart), 'the board after Esc');
  }, kSideways));
