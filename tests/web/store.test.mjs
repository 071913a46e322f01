// The page's storage: only the game's own files come back at the start, each
// checked; storage that never answers holds up neither the start nor a save;
// a browser that will not promise to keep it is named on the page; a load
// reads the storage as another tab left it, and a save over another tab's
// newer one asks first; the game under way is kept at each turn's start and
// offered again at the next load, and leaving it unsaved asks first.
//   node --test tests/web/   (make check-web builds the page and the runner first)
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {
  answer, awaitKeyWait, expectScreen, headlessShot, keptText, launch, native, openGame, press, putInStorage,
  question, runDirectory, scriptKeys, serve, site, started, tempDir,
} from './harness.mjs';

let server;
before(async () => { server = await serve(site); });
after(() => server.close());
const at = (seed) => `${server.url}?seed=${seed}`;

// Two humans set up, ANN's first turn played: the game waits at BOB's
// first turn menu (seeds 11 to 13).
const kStart = 'ENTER ENTER ENTER ENTER "Ann" ENTER ENTER DOWN ENTER "Bob" ENTER ESC ENTER ENTER ENTER';
const kLoad = 'ENTER DOWN ENTER';
const kSave = 'F1 DOWN DOWN ENTER';

// The saved game's text for the state the runner leaves after the keys.
function stateAfter(seed, keys) {
  const work = tempDir('state');
  fs.writeFileSync(path.join(work, 'keys'), keys);
  const run = spawnSync(path.join(native, 'valmorada-headless'), ['--dir', runDirectory(native, 'state'),
    '--seed', String(seed), '--keys', path.join(work, 'keys'), '--state', path.join(work, 'GAME.PLY')]);
  if (run.status !== 90) throw new Error(`valmorada-headless ended with ${run.status}: ${run.stderr}`);
  return fs.readFileSync(path.join(work, 'GAME.PLY'), 'utf8');
}

// A run directory whose GAME.PLY holds text.
function withSave(text, what = 'saved') {
  const dir = runDirectory(native, what);
  fs.writeFileSync(path.join(dir, 'GAME.PLY'), text);
  return dir;
}

// The runner where every save is refused: a folder stands at GAME.PLY.
function refusingSaves() {
  const dir = runDirectory(native, 'refused');
  fs.mkdirSync(path.join(dir, 'GAME.PLY', 'in-the-way'), {recursive: true});
  return dir;
}

// What the page says under the screen, '' when nothing.
const note = (page) => page.$eval('#note', (n) => (n.hidden ? '' : n.textContent));

// Presses the keys, the last one without waiting for the program's next
// wait: it opens a question of the page.
async function pressToQuestion(page, keys) {
  for (const key of scriptKeys(keys)) {
    await awaitKeyWait(page);
    await page.keyboard.press(key);
  }
}

// Runs check on every case at once; every case that failed is named.
async function eachCase(cases, check) {
  const results = await Promise.allSettled(cases.map(check));
  const failed = results.flatMap((r, i) => (r.status === 'rejected' ? [`${cases[i][0]}: ${r.reason.message}`] : []));
  assert.deepEqual(failed, []);
}

async function until(what, check) {
  for (let i = 0; i < 100; ++i) {
    if (await check()) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.fail(what);
}

test('a store with odd entries starts all the same: only the game\'s own files come back, each checked', async () => {
  const good = stateAfter(11, kStart);
  const cases = [
    ['-1 as the saved game', [['GAME.PLY', -1]], 'none'],
    ['1e10 as the saved game', [['GAME.PLY', 1e10]], 'none'],
    ['the saved game as a string', [['GAME.PLY', good]], 'none'],
    ['the saved game as a Blob', [['GAME.PLY', {blob: good}]], 'none'],
    ['the saved game under sub/', [['sub/GAME.PLY', {bytes: good}]], 'none'],
    ['an empty name', [['', {bytes: good}]], 'none'],
    ['the name ..', [['..', {bytes: good}]], 'none'],
    ['-1 as the settings', [['VALMORADA.CFG', -1], ['GAME.PLY', {bytes: good}]], 'good'],
    ['1e10 under a name of no file', [['notes', 1e10], ['GAME.PLY', {bytes: good}]], 'good'],
    ['a board file', [['squares.dat', {bytes: 'no board\r\n'}], ['GAME.PLY', {bytes: good}]], 'good'],
    ['the saved game as an ArrayBuffer', [['GAME.PLY', {buffer: good}]], 'good'],
    ['a saved game that is no game', [['GAME.PLY', {bytes: 'no game\r\n'}]], 'damaged'],
  ];
  const dirs = {none: runDirectory(native, 'none'), good: withSave(good), damaged: withSave('no game\r\n')};
  const loaded = Object.fromEntries(Object.entries(dirs).map(([found, dir]) => [found, headlessShot(native, dir, 9, kLoad)]));
  const browser = await launch(tempDir('profile'));
  try {
    // Each in a context of its own: storage of its own.
    await eachCase(cases, async ([what, entries, found]) => {
      const page = await (await browser.createBrowserContext()).newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      // A page of the address that is not the game: its icon.
      await page.goto(`${server.url}valmorada.png`);
      await putInStorage(page, entries);
      await page.goto(at(9));
      await started(page);
      await press(page, kLoad);
      await expectScreen(page, loaded[found], what);
      assert.deepEqual(errors, [], 'errors escaped the page');
    });
  } finally {
    await browser.close();
  }
});

test('storage that never answers: the game starts without its saved game and says so; a save says it was not saved',
  async () => {
    const browser = await launch(tempDir('profile'));
    try {
      const page = await openGame(browser, at(11), {stub: () => { IDBFactory.prototype.open = () => ({}); }});
      assert.match(await note(page), /could not be read from the browser's storage/);
      // A load waits for it no longer than the start did, and finds none.
      const setUp = kStart.replace(/^ENTER ENTER /, `${kLoad} ENTER `);
      await press(page, setUp);
      await press(page, kSave);
      await expectScreen(page, headlessShot(native, refusingSaves(), 11, `${setUp} ${kSave}`), 'the save not made');
      await press(page, 'ENTER');
      await expectScreen(page, headlessShot(native, refusingSaves(), 11, `${setUp} ${kSave} ENTER`), 'played on');
    } finally {
      await browser.close();
    }
  });

test('the page asks the browser to keep its storage and says so when it will not', async () => {
  const cases = [
    ['promised', {persisted: false, persist: true}, 1, false],
    ['refused (a private window, or a site the browser does not know)', {persisted: false, persist: false}, 1, true],
    ['promised before', {persisted: true, persist: false}, 0, false],
    ['no storage manager (plain http from another host)', null, 0, true],
  ];
  const browser = await launch(tempDir('profile'));
  try {
    await eachCase(cases, async ([what, answers, asked, noted]) => {
      const page = await openGame(await browser.createBrowserContext(), at(1), {
        stub: (answers) => {
          window.persistAsked = 0;
          if (!answers) {
            Object.defineProperty(Navigator.prototype, 'storage', {get: () => undefined});
            return;
          }
          navigator.storage.persisted = async () => answers.persisted;
          navigator.storage.persist = async () => {
            ++window.persistAsked;
            return answers.persist;
          };
        },
        stubArgument: answers,
      });
      await awaitKeyWait(page);
      assert.equal(await page.evaluate(() => window.persistAsked), asked, 'persist() asked');
      if (noted) {
        assert.match(await note(page), /may clear the saved game/);
      } else {
        assert.equal(await note(page), '');
      }
    });
  } finally {
    await browser.close();
  }
});

test('two tabs: a load reads the storage as the other left it; a save over its newer one asks first', async () => {
  const browser = await launch(tempDir('profile'));
  try {
    // Both opened before the other tab saves: one with a game of its own,
    // one at the main menu.
    const own = await openGame(browser, at(11));
    const idle = await openGame(browser, at(13));
    await press(own, kStart);
    await press(idle, 'ENTER');
    // Opened while the first tab's game is under way: no game offered as left.
    const other = await openGame(browser, at(12));
    await press(other, `${kStart} ${kSave} ENTER ENTER`);
    const othersGame = stateAfter(12, kStart);
    assert.equal(await keptText(other, 'GAME.PLY'), othersGame);

    await press(idle, 'DOWN ENTER');
    await expectScreen(idle, headlessShot(native, withSave(othersGame), 13, kLoad), 'the other tab\'s game loaded');

    // Answered with the keys, which the game never sees meanwhile: Esc
    // keeps the other, Enter the first answer, replacing it.
    await pressToQuestion(own, kSave);
    assert.match(await question(own), /another tab/i);
    const taken = (await own.evaluate(() => Module.gameState())).keysTaken;
    await own.keyboard.press('Escape');
    assert.equal((await awaitKeyWait(own)).keysTaken, taken, 'the game took the key');
    await expectScreen(own, headlessShot(native, refusingSaves(), 11, `${kStart} ${kSave}`), 'the save not made');
    assert.equal(await keptText(own, 'GAME.PLY'), othersGame);

    await pressToQuestion(own, `ENTER ${kSave}`);
    await question(own);
    await own.keyboard.press('Enter');
    await awaitKeyWait(own);
    await expectScreen(own, headlessShot(native, runDirectory(native, 'saved'), 11, `${kStart} ${kSave}`), 'saved');
    assert.equal(await keptText(own, 'GAME.PLY'), stateAfter(11, kStart));
  } finally {
    await browser.close();
  }
});

test('the game under way is kept at each turn\'s start and offered at the next load; leaving it unsaved asks first',
  async () => {
    const browser = await launch(tempDir('profile'));
    try {
      const page = await openGame(browser, at(11));
      const asked = [];
      page.on('dialog', (d) => {
        asked.push(d.type());
        d.accept();
      });
      await press(page, kStart);
      // BOB's turn has begun: kept as a save then would be, apart from it.
      const kept = stateAfter(11, kStart);
      await until('the game under way is not kept', async () => await keptText(page, 'AUTOSAVE.PLY') === kept);
      assert.equal(await keptText(page, 'GAME.PLY'), null);
      await page.reload();
      assert.deepEqual(asked, ['beforeunload'], 'leaving the game asked nothing');

      // Continued at BOB's turn, without the introduction.
      assert.match(await answer(page, 'Continue the game'), /under way/);
      const since = Date.now();
      await awaitKeyWait(page);
      assert.ok(Date.now() - since < 5000, 'the introduction came first');
      await expectScreen(page, headlessShot(native, withSave(kept), 11, kLoad), 'the game continued');
      // No key script reaches a turn the page kept: nothing to save as a recording.
      assert.equal(await page.$eval('#recording', (a) => a.hidden), true, 'a continued game offered a recording');

      // Saved with F1 in this turn: leaving asks nothing.
      await press(page, `${kSave} ENTER ENTER`);
      await page.reload();
      // The game was not over: offered again. From the introduction, at the
      // main menu, no game is under way.
      await answer(page, 'Start from the introduction');
      await started(page);
      await press(page, 'ENTER');
      await expectScreen(page, headlessShot(native, runDirectory(native, 'menu'), 11, 'ENTER'), 'the main menu');
      assert.equal(await page.$eval('#recording', (a) => a.hidden), false, 'a game from the introduction not recorded');
      await page.reload();
      assert.deepEqual(asked, ['beforeunload'], 'leaving without a game under way asked');

      // A game ended leaves nothing to continue.
      await answer(page, 'Continue the game');
      assert.equal((await press(page, 'F1 DOWN DOWN DOWN DOWN ENTER DOWN ENTER')).ended, true);
      await until('the ended game is still kept', async () => await keptText(page, 'AUTOSAVE.PLY') === null);
      await page.reload();
      await started(page);
      assert.equal(await page.$eval('#ask', (a) => a.hidden), true, 'an ended game offered');
    } finally {
      await browser.close();
    }
  });
