// The game in words beside the picture, in Debian's chromium: its
// accessibility tree holds each kind of dialog's words and buttons; a game is
// set up and played through its buttons alone on a phone, the same game the
// keys play in the runner; its live region says what the runner's words say.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {awaitKeyWait, expectScreen, headlessShot, native, press, runDirectory, serve, site, withGame} from './harness.mjs';

let server;
before(async () => { server = await serve(site); });
after(() => server.close());

const game = (seed) => `${server.url}?seed=${seed}`;
const kPhone = {width: 390, height: 844, device: {hasTouch: true, isMobile: true, deviceScaleFactor: 3}};

// The panel's accessibility tree as "role: name" lines, as a screen reader
// finds them.
async function tree(page) {
  const snapshot = await page.accessibility.snapshot({root: await page.$('#panel')});
  const lines = [];
  (function walk(node) {
    if (node.name) lines.push(`${node.role}: ${node.name}`);
    (node.children || []).forEach(walk);
  })(snapshot);
  return lines;
}

function has(lines, role, name, what) {
  const found = lines.some((l) => l.startsWith(`${role}: `) &&
    (name instanceof RegExp ? name.test(l.slice(role.length + 2)) : l === `${role}: ${name}`));
  assert.ok(found, `${what}: no ${role} "${name}" in\n${lines.join('\n')}`);
}

// Seed 7: ANN (human) and HAL 9000 (computer); the board up at ANN's first turn.
const kStart = 'ENTER ENTER ENTER ENTER "Ann" ENTER DOWN ENTER ESC';

test('each kind of dialog is in the accessibility tree: its words and its buttons', () =>
  withGame(game(7), async (page) => {
    await awaitKeyWait(page);
    for (const [keys, what, expected] of [
      ['', 'the introduction', [['StaticText', /A TURN/], ['button', 'Continue (Enter)']]],
      ['ENTER', 'a menu', [['heading', 'Valmorada Dealvanegame'], ['button', 'Start a new game'],
        ['button', 'Load the previous game'], ['button', 'Leave (Esc)']]],
      ['ENTER ENTER ENTER', 'an entry box', [['textbox', 'Enter name :'], ['button', 'Done']]],
      ['"Ann" ENTER DOWN ENTER ESC ENTER', 'a message',
        [['StaticText', 'ANN'], ['StaticText', 'You paid $ 250 to the bank.'], ['button', 'Continue (Enter)']]],
      ['ENTER ENTER ENTER ENTER', 'a list', [['heading', 'Cash: $ 18750'],
        ['button', '6. LA CANTINA, owned by ANN, ANN is here'], ['button', 'Show its card (Space)']]],
      ['ENTER DOWN DOWN ENTER DOWN DOWN ENTER ENTER', 'the deal screen', [['heading', 'ANN $25950.00'],
        ['heading', 'HAL 9000 $17800.00'], ['button', /^6\. LA CANTINA/], ['button', 'Other list (Tab)']]],
    ]) {
      await press(page, keys);
      const lines = await tree(page);
      for (const [role, name] of expected) has(lines, role, name, what);
      // The live region is there for a screen reader to hear.
      has(lines, 'log', 'Said', what);
    }
    // A computer's card, while it pauses over it.
    await press(page, 'ESC ENTER ESC ENTER ENTER');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => Module.panelShown()?.kind === 'card', {timeout: 20000, polling: 20});
    const lines = await tree(page);
    has(lines, 'StaticText', 'TREASURE HUNT', 'a card');
    has(lines, 'StaticText', /^A computer player decides/, 'a card');
  }));

// Everything the live region says from now on (it keeps only the latest).
const listen = (page) => page.evaluate(() => {
  window.heard = [];
  new MutationObserver((changes) => changes.forEach((c) => c.addedNodes.forEach((n) => window.heard.push(n.textContent))))
    .observe(document.getElementById('panel-said'), {childList: true});
});

// What the game says, from the live region, as the page says it.
const said = (page) => page.$$eval('#panel-said p', (all) => all.map((p) => p.textContent));

// The runner's transcript of the same seed and keys, with its words.
function runnerWords(seed, keys) {
  const dir = runDirectory(native, `words-${seed}`);
  const run = spawnSync(path.join(native, 'valmorada-headless'),
    ['--dir', dir, '--seed', String(seed), '--keys', '-', '--transcript', '-', '--words'], {input: keys, encoding: 'utf8'});
  // It ends where its keys run out, at her next menu.
  assert.match(run.stdout, /\nkeys-exhausted/, run.stderr);
  return run.stdout.split('\n');
}

test('the live region says a turn as the game events tell it, as the runner says it', () =>
  withGame(game(7), async (page) => {
    await press(page, kStart);
    await listen(page);
    // Her turn and the computer's after it, to her next menu.
    const turn = 'ENTER ENTER ENTER ENTER ENTER ENTER';
    await press(page, turn);
    const heard = await page.evaluate(() => window.heard);
    const lines = runnerWords(7, `${kStart} ${turn}`);
    const start = lines.indexOf('say\tANN UP. Roll the dice');
    const runner = lines.slice(start + 1).filter((l) => l.startsWith('say\t')).map((l) => l.slice(4));
    assert.deepEqual(heard, runner);
    // Each event of the turns is said, in its order: the rolls, the moves,
    // the fee, the purchase, the computer's rent.
    const events = ['ANN: rolled 1 and 1, doubles', 'ANN: moved to LAUGH BREAK', 'ANN: paid $250 to the bank for LAUGH BREAK',
      'ANN: rolled 1 and 2', 'ANN: moved to LA CANTINA', 'ANN: bought LA CANTINA for $6000',
      'HAL 9000: paid $7200 rent to ANN'];
    assert.deepEqual(heard.filter((h) => events.includes(h)), events);
    // The menu's item under the cursor is said as it moves; F6 says the
    // last dialog again, F7 the player's cash, square and holdings.
    await press(page, 'DOWN F6 F7');
    const more = (await said(page)).slice(-3);
    assert.deepEqual(more, ['Show assets', 'ANN UP. Show assets',
      'ANN: $25950, on LA CANTINA. Holds 1: LA CANTINA']);
  }));

// Taps the panel's button named label; its keys reach the game.
async function tapButton(page, label) {
  const button = await page.waitForFunction((text) => [...document.querySelectorAll('#panel button')]
    .find((b) => (text.startsWith('/') ? new RegExp(text.slice(1)).test(b.textContent) : b.textContent === text)),
  {timeout: 20000, polling: 50}, label);
  await button.evaluate((b) => b.scrollIntoView({block: 'center'}));
  const box = await button.boundingBox();
  assert.ok(box.width >= 44 && box.height >= 44, `"${label}" is smaller than a finger: ${box.width} x ${box.height}`);
  const size = await button.evaluate((b) => parseFloat(getComputedStyle(b).fontSize));
  assert.ok(size >= 16, `"${label}" is written at ${size}px`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await awaitKeyWait(page);
}

test('on a phone a game is set up and played with the panel\'s buttons alone, as the keys play it', () =>
  withGame(game(7), async (page) => {
    await awaitKeyWait(page);
    await listen(page);
    // The picture at the phone's full width, the panel under it.
    const screen = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    const panel = await page.$eval('#panel', (p) => p.getBoundingClientRect().toJSON());
    assert.equal(Math.round(screen.width), 390);
    assert.ok(panel.top >= screen.bottom, 'the panel is not under the picture');

    for (const label of ['Continue (Enter)', 'Start a new game', 'HUMAN', 'JET AIRLINER']) await tapButton(page, label);
    await page.focus('#panel-field');
    await page.keyboard.type('Ann');
    await tapButton(page, 'Done');
    for (const label of ['COMPUTER', 'Leave (Esc)']) await tapButton(page, label);
    // Three turns of ANN's: roll, pay or buy, her assets; HAL plays between.
    for (const label of ['Roll the dice', 'Continue (Enter)', 'Leave (Esc)', 'Roll the dice', 'Buy this property',
      'Leave (Esc)', 'Roll the dice', 'Buy this property', '/^6\\. LA CANTINA']) {
      await tapButton(page, label);
    }
    const heard = await page.evaluate(() => window.heard);
    assert.ok(heard.includes('ANN: bought SAFEHOLD INSURANCE for $4000'), heard.join('\n'));
    // The page recorded keys only: the runner plays them to the same screen.
    const keys = await page.evaluate(() => Module.recording());
    await expectScreen(page, headlessShot(native, runDirectory(native, 'panel'), 7, keys), 'after three turns');
  }, kPhone));

test('in a window much wider than the picture the panel stands beside it', () =>
  withGame(game(7), async (page) => {
    await awaitKeyWait(page);
    const screen = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    const panel = await page.$eval('#panel', (p) => p.getBoundingClientRect().toJSON());
    assert.ok(panel.left >= screen.right && panel.top < screen.bottom && panel.right <= 1600,
      `the panel is not beside the picture: ${JSON.stringify({screen, panel})}`);
    assert.equal(Math.round(screen.width / screen.height * 3), 4, 'the picture is not 4:3');
  }, {width: 1600, height: 800}));

test('the latest of what was said is in view, the older above it', () =>
  withGame(game(7), async (page) => {
    await awaitKeyWait(page);
    await press(page, kStart);
    await awaitKeyWait(page);
    const box = await page.$eval('#panel-said', (e) => ({
      top: e.scrollTop, height: e.clientHeight, full: e.scrollHeight,
      last: e.lastElementChild && e.lastElementChild.textContent,
    }));
    assert.ok(box.full > box.height, `the box holds more than it shows (${box.full} > ${box.height})`);
    assert.ok(box.top + box.height >= box.full - 1, `scrolled to the end: ${JSON.stringify(box)}`);
  }));
