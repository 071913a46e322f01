// Pointing at the page in Debian's chromium: clicks and taps land on the page
// coordinates they point at, whatever the canvas's size and the device's pixel
// ratio, and nothing comes of the bars beside the picture; the mouse alone,
// taps alone in a phone's viewport, and the on-screen keys with the device's
// keyboard each play the set-up and a turn as the runner plays the same
// clicks and keys; the table keys stand for F2 to F5.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {awaitKeyWait, expectScreen, headlessShot, native, runDirectory, serve, site, withGame} from './harness.mjs';


let server;
before(async () => { server = await serve(site); });
after(() => server.close());

const kPhone = {hasTouch: true, isMobile: true, deviceScaleFactor: 3};
const game = (seed) => `${server.url}?seed=${seed}`;
const state = (page) => page.evaluate(() => Module.gameState());

// The CSS pixel at the middle of page pixel (x, y).
async function onCanvas(page, x, y) {
  const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  return [box.left + (x + 0.5) * box.width / 640, box.top + (y + 0.5) * box.height / 350];
}

test('clicks and taps in page coordinates at two sizes; the bars beside the picture do nothing', async () => {
  const sizes = [
    // Wider than 4:3: bars left and right.
    [{width: 1200, height: 600}, 'mouse'],
    // A tablet held upright: bars above and below, three device pixels a CSS
    // pixel (a phone's picture takes its full width, the panel under it).
    [{width: 768, height: 1024, device: kPhone}, 'touch'],
  ];
  const points = [[1, 1], [638, 348], [320, 175], [17, 301], [600, 3]];
  for (const [size, how] of sizes) {
    await withGame(game(2), async (page) => {
      await awaitKeyWait(page);
      const click = (cx, cy) => how === 'mouse' ? page.mouse.click(cx, cy) : page.touchscreen.tap(cx, cy);
      const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
      const area = await page.$eval('#area', (a) => a.getBoundingClientRect().toJSON());
      // Beside the picture, on the bars: no event at all.
      const bars = how === 'mouse'
        ? [[box.left / 2, area.top + area.height / 2], [(box.right + area.right) / 2, area.top + 10]]
        : [[area.left + 20, (area.top + box.top) / 2], [area.right - 20, (box.bottom + area.bottom) / 2]];
      assert.ok(bars.every(([, cy]) => cy > area.top && cy < area.bottom), 'the bars are not there to tap');
      const before = await state(page);
      for (const [cx, cy] of bars) await click(cx, cy);
      await awaitKeyWait(page);
      const after = await state(page);
      assert.deepEqual([after.keysTaken, after.lastPointer], [before.keysTaken, null], `${how}: the bars gave events`);

      // A touch lands on a whole CSS pixel, 1.6 page pixels here: within one.
      const near = how === 'mouse' ? 0 : 1;
      for (const [x, y] of points) {
        await click(...await onCanvas(page, x, y));
        const got = (await state(page)).lastPointer;
        assert.ok(got.pointer === 1 && Math.abs(got.x - x) <= near && Math.abs(got.y - y) <= near,
          `${how} at ${x}, ${y}: ${JSON.stringify(got)}`);
      }
    }, size);
  }
});

// The keys of the on-screen strip, by the script's names.
const kStrip = {
  ESC: '[data-key="27"]', TAB: '[data-key="9"]', F1: '[data-scan="59"]', LEFT: '[data-scan="75"]',
  UP: '[data-scan="72"]', DOWN: '[data-scan="80"]', RIGHT: '[data-scan="77"]', SPACE: '[data-key="32"]',
  BS: '[data-key="8"]', ENTER: '[data-key="13"]',
};

// Plays a key script on the page as the runner does (each token when the
// program waits for a key), the pointer tokens with the mouse or with a
// finger; with strip, the named keys on the on-screen keys, and text typed
// on the device's keyboard: a tap on the entry box, then what such a
// keyboard sends (no key-down, the characters inserted into the field).
async function play(page, script, {finger = false, strip = false} = {}) {
  const tap = (cx, cy) => finger ? page.touchscreen.tap(cx, cy) : page.mouse.click(cx, cy);
  const token = /#[^\n]*|"((?:[^"\\]|\\.)*)"|(\S+)/g;
  for (let m; (m = token.exec(script));) {
    if (m[0].startsWith('#')) continue;
    const s = await awaitKeyWait(page);
    assert.equal(s.ended, false, `the program ended before ${m[0]}`);
    const point = /^(r?click):(\d+),(\d+)$/i.exec(m[0]);
    const wheel = /^wheel:(-?\d+)$/i.exec(m[0]);
    if (m[1] !== undefined && strip) {
      assert.ok(s.entry, `no entry box open for ${m[0]}`);
      await tap(...await onCanvas(page, (s.entry.left + s.entry.right) >> 1, (s.entry.top + s.entry.bottom) >> 1));
      assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', 'the device\'s keyboard is not up');
      const cdp = await page.createCDPSession();
      for (const c of m[1]) await cdp.send('Input.insertText', {text: c});
      await cdp.detach();
    } else if (m[1] !== undefined) {
      await page.keyboard.type(m[1]);
    } else if (point && point[1].toLowerCase() === 'click') {
      await tap(...await onCanvas(page, Number(point[2]), Number(point[3])));
    } else if (point) {
      const [cx, cy] = await onCanvas(page, Number(point[2]), Number(point[3]));
      if (finger) {
        // A finger held still is a right click.
        await page.touchscreen.touchStart(cx, cy);
        await page.waitForFunction(() => Module.gameState().lastPointer?.pointer === 2, {polling: 20});
        await page.touchscreen.touchEnd();
      } else {
        await page.mouse.click(cx, cy, {button: 'right'});
      }
    } else if (wheel) {
      await page.mouse.move(...await onCanvas(page, 320, 175));
      await page.mouse.wheel({deltaY: 100 * Number(wheel[1])});
    } else if (strip) {
      const key = kStrip[m[2].toUpperCase()];
      assert.ok(key, `no on-screen key for ${m[2]}`);
      const button = await (await page.$(`#keys ${key}`)).boundingBox();
      await tap(button.x + button.width / 2, button.y + button.height / 2);
    } else {
      await page.keyboard.press({ENTER: 'Enter', ESC: 'Escape', SPACE: 'Space', TAB: 'Tab', BS: 'Backspace',
        UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', F1: 'F1'}[m[2].toUpperCase()]);
    }
  }
  return awaitKeyWait(page);
}

// The set-up of two humans and a turn (ANN buys, her assets, the card with a
// right click), by pointing and by keys; the runner must reach one screen
// with both, which keeps the points honest.
const kByPointer = [
  ['click:320,175 click:380,78', 'the set-up'],
  ['click:190,93 click:220,89 "Ann" ENTER', null],
  ['click:190,93 click:220,97 "Bob" ENTER', 'the players set up'],
  ['rclick:190,93 click:340,78', 'ANN rolls'],
  ['click:340,78 rclick:400,61', 'bought, and its card'],
  ['click:400,61 wheel:1', 'BOB up'],
];
const kByKeys = 'ENTER ENTER ENTER ENTER "Ann" ENTER ENTER DOWN ENTER "Bob" ENTER ESC ENTER ENTER SPACE ENTER DOWN';

// Plays steps, each checked against the runner with the same script so far
// where it names what it shows; the last screen must be the keys' too.
async function playChecked(page, steps, how, what) {
  let script = '';
  for (const [step, shows] of steps) {
    await play(page, step, how);
    script += ` ${step}`;
    if (shows) await expectScreen(page, headlessShot(native, runDirectory(native, what), 7, script), `${what}: ${shows}`);
  }
  await expectScreen(page, headlessShot(native, runDirectory(native, what), 7, kByKeys), `${what}: as by the keys`);
}

test('the mouse alone sets up a game and plays a turn as the runner does', () => withGame(game(7), async (page) => {
  await playChecked(page, kByPointer, {}, 'mouse');
}));

test('taps alone in a phone held sideways: the set-up and a turn', () => withGame(game(7), async (page) => {
  assert.equal(await page.$eval('#stage', (s) => s.classList.contains('keys-shown')), true, 'no on-screen keys');
  // The wheel is a mouse's: the last step's Down is the strip's.
  const steps = kByPointer.map(([step, shows]) => [step.replace('wheel:1', 'DOWN'), shows]);
  await playChecked(page, steps, {finger: true, strip: true}, 'taps');
}, {width: 844, height: 390, device: kPhone}));

test('the on-screen keys and the device\'s keyboard, upright: the set-up and a turn', () =>
  withGame(game(7), async (page) => {
    const keys = await page.$$eval('#keys button', (all) => all.map((b) => b.getBoundingClientRect().toJSON()));
    assert.ok(keys.every((k) => k.width >= 44 && k.height >= 44 && k.right <= 390), 'keys too small or off the screen');
    const [first, second] = kByKeys.split('"Bob"');
    await play(page, `${first} "Bobx"`, {finger: true, strip: true});
    // The device's own Backspace, as such a keyboard sends it: the field edited.
    await page.evaluate(() => document.execCommand('delete'));
    await play(page, `BS "b" ${second}`, {finger: true, strip: true});
    await expectScreen(page, headlessShot(native, runDirectory(native, 'strip'), 7,
      kByKeys.replace('"Bob"', '"Bobx" BS BS "b"')), 'the set-up and a turn by the on-screen keys');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the field kept the focus');
  }, {width: 390, height: 844, device: kPhone}));

test('on a desktop the on-screen keys leave the keyboard its focus', () => withGame(game(7), async (page) => {
  assert.equal(await page.$eval('#stage', (s) => s.classList.contains('keys-shown')), false, 'keys shown without a touch screen');
  await page.click('#show-keys');
  await play(page, 'ENTER ENTER', {strip: true});
  assert.notEqual(await page.evaluate(() => document.activeElement.tagName), 'BUTTON', 'a button took the focus');
  // Space and Enter from the keyboard go to the game once, not to a button too.
  await play(page, 'ENTER ENTER "Ann" ENTER');
  await expectScreen(page, headlessShot(native, runDirectory(native, 'desk'), 7, 'ENTER ENTER ENTER ENTER "Ann" ENTER'),
    'keys and on-screen keys together');
}));

// F2 to F5 for a device without them: beside the controls, a row that leaves
// the strip one row on a phone held sideways; a tap is the key.
test('the table keys beside the controls open the rules, the pace, the table and the events', () =>
  withGame(game(7), async (page) => {
    const start = 'ENTER ENTER ENTER ENTER "Ann" ENTER DOWN ENTER ESC';
    await play(page, start);
    const tops = await page.$$eval('#keys button', (all) => all.map((b) => b.getBoundingClientRect().top));
    assert.equal(new Set(tops).size, 1, 'the strip takes more than one row');
    const buttons = await page.$$eval('#table-keys button', (all) => all.map((b) => b.getBoundingClientRect().toJSON()));
    assert.equal(buttons.length, 4);
    assert.ok(buttons.every((b) => b.width >= 44 && b.height >= 44 && b.right <= 844), 'table keys too small or off');
    const tapOn = async (label) => {
      const handle = (await page.$$('#table-keys button'))[['Rules', 'Pace', 'Table', 'Events'].indexOf(label)];
      assert.equal(await handle.evaluate((b) => b.textContent), label);
      const b = await handle.boundingBox();
      await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
      return awaitKeyWait(page);
    };
    await tapOn('Table');
    await expectScreen(page, headlessShot(native, runDirectory(native, 'table'), 7, `${start} F4`), 'the table');
    await tapOn('Events');
    await expectScreen(page, headlessShot(native, runDirectory(native, 'events'), 7, `${start} F4 F5`),
      'the events in the table\'s place');
    await tapOn('Rules');
    await expectScreen(page, headlessShot(native, runDirectory(native, 'rules'), 7, `${start} F4 F5 F2`), 'the rules');
    await tapOn('Rules');
    await expectScreen(page, headlessShot(native, runDirectory(native, 'back'), 7, start), 'the board again');
    assert.notEqual(await page.evaluate(() => document.activeElement.tagName), 'BUTTON', 'a button took the focus');
  }, {width: 844, height: 390, device: kPhone}));
