// The browser edition in Debian's chromium: its canvas equals what
// valmorada-headless draws for the same seed and keys, pixel for pixel; a
// saved game, the computers' pace and the view (?view=classic) outlive the browser; a save the
// storage refuses is reported and costs the earlier one; the page uses no CPU while it waits.
//   node --test tests/web/   (make check-web builds the page and the runner first)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {
  awaitKeyWait, differingPixels, expectScreen, headlessShot, keptText, native, press, runDirectory, serve, site,
  started, tempDir, withGame as playPage,
} from './harness.mjs';
import {readPng} from './png.mjs';


let server;
before(async () => { server = await serve(site); });
after(() => server.close());

// The page with ?seed=N (see the harness's withGame).
const withGame = (seed, play, options) => playPage(`${server.url}?seed=${seed}`, play, options);

test('the introduction and the main menu, drawn as the runner draws them', () => withGame(3, async (page) => {
  await awaitKeyWait(page);
  // The runner keeps the introduction as console lines; its twin with the
  // text console drawn is the reference.
  const intro = headlessShot(native, runDirectory(native, 'intro'), 3, '', {program: 'console_reference'});
  await expectScreen(page, intro, 'introduction');
  await press(page, 'ENTER');
  const menu = headlessShot(native, runDirectory(native, 'menu'), 3, 'ENTER');
  await expectScreen(page, menu, 'main menu');

  // Shown at 4:3, as large as the window allows (1000 x 800 less the
  // controls), centred.
  const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  const area = await page.$eval('#area', (a) => a.getBoundingClientRect().toJSON());
  assert.deepEqual([box.width, box.height, box.x], [1000, 750, 0]);
  assert.ok(Math.abs(box.top - area.top - (area.bottom - box.bottom)) <= 1, 'not centred');
  // "Save picture" gives the canvas as it is (the test keeps the download).
  const href = await page.$eval('#picture', (a) => {
    a.addEventListener('click', (e) => e.preventDefault());
    a.click();
    return a.href;
  });
  const picture = readPng(Buffer.from(href.split(',')[1], 'base64'));
  assert.equal(differingPixels(picture, menu), 0, 'the saved picture is not the screen');
}));

test('the keys the game uses never reach the browser; Alt+Enter is fullscreen', () => withGame(4, async (page) => {
  await press(page, 'ENTER');
  await page.evaluate(() => {
    window.stillHere = true;
    window.prevented = {};
    window.addEventListener('keydown', (e) => { window.prevented[e.code] = e.defaultPrevented; });
  });
  // Reload, focus moves, back, the browser's help: the game's keys here.
  await press(page, 'F5 TAB BS F1 ESC DOWN');
  await page.keyboard.down('Alt');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.up('Alt');
  await page.keyboard.press('F12');
  await awaitKeyWait(page);
  const got = await page.evaluate(() => ({stillHere: window.stillHere, prevented: window.prevented}));
  assert.equal(got.stillHere, true, 'the page was left');
  assert.deepEqual(got.prevented, {F5: true, Tab: true, Backspace: true, F1: true, Escape: true,
    ArrowDown: true, ArrowLeft: true, AltLeft: false, F12: false});
  await expectScreen(page, headlessShot(native, runDirectory(native, 'keys'), 4, 'ENTER F5 TAB BS F1 ESC DOWN LEFT'),
    'keys at the main menu');

  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await page.waitForFunction(() => document.fullscreenElement?.id === 'stage');
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.equal((await awaitKeyWait(page)).queued, 0, 'Alt+Enter reached the game');
}));

// Two humans with typed names: rolls, purchases, a card shown with Space in
// the assets list, a deal with a price typed into an entry box, a TREASURE
// HUNT card; then F1, "Save game & Quit" and "End game".
const kGame = [
  ['ENTER ENTER', 'the set-up'],
  ['ENTER ENTER "Ann" ENTER', null],
  ['ENTER DOWN ENTER "Bobx" BS ENTER', 'names typed, one corrected'],
  ['ESC ENTER', 'ANN rolls'],
  ['ENTER SPACE', 'her assets with a card'],
  ['ENTER ENTER ENTER ENTER', 'BOB rolls and buys'],
  ['DOWN DOWN ENTER DOWN DOWN ENTER ENTER TAB ENTER "1500"', 'the price typed'],
  ['ENTER ENTER ESC ENTER', 'a TREASURE HUNT card'],
  ['ENTER ENTER ENTER ENTER', 'the next roll'],
  ['F1 DOWN DOWN DOWN ENTER ENTER DOWN ENTER', 'saved and ended'],
];

test('a game of two humans, saved, loaded after the browser was closed', async () => {
  const profile = tempDir('profile');
  const dir = runDirectory(native, 'game');
  await withGame(7, async (page) => {
    let keys = '';
    for (const [step, what] of kGame) {
      await press(page, step);
      keys += ` ${step}`;
      if (what) await expectScreen(page, headlessShot(native, runDirectory(native, 'step'), 7, keys), what);
    }
    const end = await awaitKeyWait(page);
    assert.equal(end.ended, true, 'End game did not end the program');
    assert.ok(end.tones > 0, 'the dice fell without a click');
    assert.equal(await page.$eval('#again', (b) => !b.hidden && document.activeElement === b), true,
      'no "Play again" to press');
    // Enter presses it: the introduction again.
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    await started(page);
  }, {profile});
  // The same two sessions headless, in one directory.
  headlessShot(native, dir, 7, kGame.map(([step]) => step).join(' '));
  const loaded = headlessShot(native, dir, 7, 'ENTER DOWN ENTER');
  const played = headlessShot(native, dir, 7, 'ENTER DOWN ENTER ENTER');
  const history = headlessShot(native, dir, 7, 'ENTER DOWN ENTER ENTER F5');

  await withGame(7, async (page) => {
    await press(page, 'ENTER DOWN ENTER');
    await expectScreen(page, loaded, 'the game loaded');
    await press(page, 'ENTER');
    await expectScreen(page, played, 'the loaded game played on');
    // What happened before the save came back with it from the browser's storage.
    await press(page, 'F5');
    await expectScreen(page, history, 'what happened, kept in the saved game');
  }, {profile});
});

// In a browser without Web Audio, too: the dice fall silently.
test('a save the storage refuses is reported as not saved and the earlier one stays', () => {
  const start = 'ENTER ENTER ENTER ENTER "Ann" ENTER ENTER DOWN ENTER "Bob" ENTER ESC ENTER ENTER ENTER';
  const saveAndResume = 'F1 DOWN DOWN ENTER ENTER ENTER';
  const more = 'ENTER ENTER ENTER';
  return withGame(11, async (page) => {
    await press(page, `${start} ${saveAndResume} ${more}`);
    // As a full quota or a private window refuses it.
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await press(page, 'F1 DOWN DOWN DOWN ENTER');
    // The runner where the disk refuses every save: GAME.PLY cannot be
    // replaced. Its first save is left out, which changes nothing on the
    // screen.
    const full = runDirectory(native, 'refused');
    fs.mkdirSync(path.join(full, 'GAME.PLY', 'in-the-way'), {recursive: true});
    await expectScreen(page, headlessShot(native, full, 11, `${start} ${more} F1 DOWN DOWN DOWN ENTER`),
      'the refused save');
    await press(page, 'ENTER');
    await expectScreen(page, headlessShot(native, full, 11, `${start} ${more} F1 DOWN DOWN DOWN ENTER ENTER`),
      'offered to end without saving');
    const end = await press(page, 'DOWN ENTER');
    assert.deepEqual([end.ended, end.audio], [true, 'none']);

    const earlier = runDirectory(native, 'earlier');
    headlessShot(native, earlier, 11, `${start} ${saveAndResume}`);
    await page.reload();
    await started(page);
    await press(page, 'ENTER DOWN ENTER');
    await expectScreen(page, headlessShot(native, earlier, 11, 'ENTER DOWN ENTER'), 'the earlier save loaded');
  }, {audio: false});
});

// The settings file as the browser's storage keeps it, or null.
const keptSettings = (page) => keptText(page, 'VALMORADA.CFG');

async function awaitKept(page, word) {
  for (let i = 0; i < 100; ++i) {
    const text = await keptSettings(page);
    if (text && text.includes(`computer_speed = ${word}`)) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.fail(`the storage does not keep the pace ${word}: ${await keptSettings(page)}`);
}

test('the computers\' pace chosen with F3 outlives the page', async () => {
  const profile = tempDir('profile');
  const start = 'ENTER ENTER ENTER ENTER "Ann" ENTER DOWN ENTER ESC';
  await withGame(5, async (page) => {
    await press(page, `${start} F3`);
    await awaitKept(page, 'fast');
  }, {profile});
  // Read back at the next start: F3 steps on from Fast. The game left under
  // way is offered first.
  await withGame(5, async (page) => {
    await press(page, `${start} F3`);
    await awaitKept(page, 'fastest');
  }, {profile, offer: 'Start from the introduction'});
});

// ?view=classic shows the screen exactly as the game always had it, and the
// page keeps the choice: the next start without it is classic too.
test('?view=classic is the game\'s own screen, kept for the next start', async () => {
  const profile = tempDir('profile');
  const start = 'ENTER ENTER ENTER ENTER "Ann" ENTER DOWN ENTER ESC';
  const classic = headlessShot(native, runDirectory(native, 'classic'), 5, start, {view: 'classic'});
  const modern = headlessShot(native, runDirectory(native, 'modern'), 5, start);
  assert.ok(differingPixels(classic, modern) > 0, 'the two views look the same');
  await playPage(`${server.url}?seed=5&view=classic`, async (page) => {
    await press(page, start);
    await expectScreen(page, classic, 'the classic view');
    for (let i = 0; i < 100 && !((await keptSettings(page)) || '').includes('board_view = classic'); ++i)
      await new Promise((resolve) => setTimeout(resolve, 50));
    assert.match((await keptSettings(page)) || '', /board_view = classic/);
  }, {profile});
  await withGame(5, async (page) => {
    await press(page, start);
    await expectScreen(page, classic, 'the classic view, kept');
  }, {profile, offer: 'Start from the introduction'});
});

test('the page waiting at the main menu uses no measurable CPU', () => withGame(1, async (page) => {
  await press(page, 'ENTER');
  const before = (await page.metrics()).TaskDuration;
  await new Promise((resolve) => setTimeout(resolve, 10000));
  const used = (await page.metrics()).TaskDuration - before;
  assert.ok(used < 0.1, `main-thread tasks took ${(used * 1000).toFixed(1)} ms of 10 s`);
  // The first key made the audio; with no tone to play it does not run.
  assert.equal((await awaitKeyWait(page)).audio, 'suspended');
}));

// The page in Spanish, from ?lang=es or from the browser's own language: the
// game's screens as the runner draws them in Spanish, and the page's words.
test('the page and the game follow the language asked for', async () => {
  const spanish = headlessShot(native, runDirectory(native, 'menu-es'), 5, 'ENTER', {args: ['--lang', 'es']});
  const english = headlessShot(native, runDirectory(native, 'menu-en'), 5, 'ENTER');
  const words = (page) => page.evaluate(() => ({
    lang: document.documentElement.lang,
    fullscreen: document.getElementById('fullscreen').textContent,
    keys: document.getElementById('keys').getAttribute('aria-label'),
    rules: document.querySelector('[data-scan="60"]').textContent,
    sayAgain: document.querySelector('[data-scan="64"]').textContent,
    // The panel's choices in words come from the game, its own words from the page.
    leave: document.querySelector('#panel-choices button:last-child').textContent,
  }));
  const inSpanish = {lang: 'es', fullscreen: 'Pantalla completa', keys: 'Las teclas del juego', rules: 'Reglas',
    sayAgain: 'Repetir', leave: 'Volver (Esc)'};
  const cases = [
    {what: '?lang=es', query: '&lang=es', stub: undefined, screen: spanish, words: inSpanish, done: 'Hecho'},
    {what: 'a Spanish browser', query: '', screen: spanish, words: inSpanish, done: 'Hecho',
      stub: () => Object.defineProperty(navigator, 'language', {get: () => 'es-ES'})},
    {what: '?lang=en in a Spanish browser', query: '&lang=en', screen: english,
      words: {lang: 'en', fullscreen: 'Fullscreen', keys: "The game's keys", rules: 'Rules', sayAgain: 'Say again',
        leave: 'Leave (Esc)'}, done: 'Done',
      stub: () => Object.defineProperty(navigator, 'language', {get: () => 'es-ES'})},
  ];
  for (const c of cases) {
    await playPage(`${server.url}?seed=5${c.query}`, async (page) => {
      await awaitKeyWait(page);
      await press(page, 'ENTER');
      await expectScreen(page, c.screen, `main menu, ${c.what}`);
      await page.waitForFunction((lang) => document.documentElement.lang === lang, {}, c.words.lang);
      assert.deepEqual(await words(page), c.words, c.what);
      // A new human player's name box: the panel's own button.
      await press(page, 'ENTER ENTER ENTER');
      await page.waitForFunction(() => Module.panelShown()?.kind === 'entry', {timeout: 20000, polling: 20});
      assert.equal(await page.evaluate(() => document.querySelector('#panel-choices form button').textContent), c.done,
        c.what);
    }, {stub: c.stub});
  }
  assert.ok(differingPixels(spanish, english) > 0, 'the menus differ');
});
