// The page's keys as the game reads them, without a browser: the codes the
// window gives (tests/platform/key_translation_test.cpp), special keys by
// their place on the keyboard, characters as typed, the keypad by NumLock,
// and what is left to the browser.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import vm from 'node:vm';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = fs.readFileSync(path.join(here, '../../src/platform/web/key_translation.js'), 'utf8');
const WebKeys = vm.runInNewContext(`${source}; WebKeys`);

const key = (...codes) => ({kind: 'key', codes});
const text = (s) => ({kind: 'text', codes: [...s].map((c) => c.codePointAt(0))});
const kind = (k) => ({kind: k});

// What translate answers, in the form of the cases below.
function translated(ev) {
  const t = WebKeys.translate({altKey: false, ctrlKey: false, metaKey: false, ...ev});
  if (t.kind === 'key') return key(...(t.extended ? [0, t.second] : [t.first]));
  if (t.kind === 'text') return {kind: 'text', codes: [...t.codePoints]};
  return kind(t.kind);
}

test('keys going down', () => {
  const cases = [
    ['Enter', {code: 'Enter', key: 'Enter'}, key(13)],
    ['keypad Enter', {code: 'NumpadEnter', key: 'Enter'}, key(13)],
    ['Esc', {code: 'Escape', key: 'Escape'}, key(27)],
    ['Backspace', {code: 'Backspace', key: 'Backspace'}, key(8)],
    ['Shift+Tab is Tab', {code: 'Tab', key: 'Tab', shiftKey: true}, key(9)],
    ['F1', {code: 'F1', key: 'F1'}, key(0, 59)],
    ['F5 is the game\'s', {code: 'F5', key: 'F5'}, key(0, 63)],
    ['F10', {code: 'F10', key: 'F10'}, key(0, 68)],
    ['Up', {code: 'ArrowUp', key: 'ArrowUp'}, key(0, 72)],
    ['Down', {code: 'ArrowDown', key: 'ArrowDown'}, key(0, 80)],
    ['Left', {code: 'ArrowLeft', key: 'ArrowLeft'}, key(0, 75)],
    ['Right', {code: 'ArrowRight', key: 'ArrowRight'}, key(0, 77)],
    ['Home', {code: 'Home', key: 'Home'}, key(0, 71)],
    ['End', {code: 'End', key: 'End'}, key(0, 79)],
    ['PgUp', {code: 'PageUp', key: 'PageUp'}, key(0, 73)],
    ['PgDn', {code: 'PageDown', key: 'PageDown'}, key(0, 81)],
    ['Ins', {code: 'Insert', key: 'Insert'}, key(0, 82)],
    ['Del', {code: 'Delete', key: 'Delete'}, key(0, 83)],
    // Without NumLock the keypad is the cursor block; with it, its digits
    // are text.
    ['keypad 8 without NumLock', {code: 'Numpad8', key: 'ArrowUp'}, key(0, 72)],
    ['keypad 7 without NumLock', {code: 'Numpad7', key: 'Home'}, key(0, 71)],
    ['keypad 3 without NumLock', {code: 'Numpad3', key: 'PageDown'}, key(0, 81)],
    ['keypad 0 without NumLock', {code: 'Numpad0', key: 'Insert'}, key(0, 82)],
    ['keypad . without NumLock', {code: 'NumpadDecimal', key: 'Delete'}, key(0, 83)],
    ['keypad 8 with NumLock', {code: 'Numpad8', key: '8'}, text('8')],
    ['keypad , with NumLock (a German keyboard)', {code: 'NumpadDecimal', key: ','}, text(',')],
    ['keypad 5, no cursor key', {code: 'Numpad5', key: 'Clear'}, kind('swallow')],
    ['keypad + is text', {code: 'NumpadAdd', key: '+'}, text('+')],
    ['Alt+Enter', {code: 'Enter', key: 'Enter', altKey: true}, kind('fullscreen')],
    ['AltGr+Enter', {code: 'Enter', key: 'Enter', altGraph: true}, kind('fullscreen')],
    ['Alt+keypad Enter', {code: 'NumpadEnter', key: 'Enter', altKey: true}, kind('fullscreen')],
    ['Ctrl+Enter is Enter', {code: 'Enter', key: 'Enter', ctrlKey: true}, key(13)],
    ['Alt+F1 is F1', {code: 'F1', key: 'F1', altKey: true}, key(0, 59)],
    ['Alt+Left is Left, not the browser\'s back', {code: 'ArrowLeft', key: 'ArrowLeft', altKey: true}, key(0, 75)],
    ['F11 is the browser\'s', {code: 'F11', key: 'F11'}, kind('browser')],
    ['F12 is the browser\'s', {code: 'F12', key: 'F12'}, kind('browser')],
    ['a modifier alone', {code: 'ShiftLeft', key: 'Shift', shiftKey: true}, kind('browser')],
    ['a dead key waits for its letter', {code: 'BracketLeft', key: 'Dead'}, kind('browser')],
  ];
  for (const [what, ev, want] of cases) assert.deepEqual(translated(ev), want, what);
});

test('typed characters, as the layout gives them', () => {
  const cases = [
    ['a letter', {code: 'KeyA', key: 'a'}, text('a')],
    ['a capital', {code: 'KeyZ', key: 'Z', shiftKey: true}, text('Z')],
    ['the layout decides, not the place: y on a German Z key', {code: 'KeyZ', key: 'y'}, text('y')],
    ['a blank', {code: 'Space', key: ' '}, text(' ')],
    ['digits and punctuation', {code: 'Digit9', key: '9'}, text('9')],
    ['an accented letter', {code: 'Digit2', key: 'é'}, text('é')],
    ['a character from outside the first plane', {code: 'KeyQ', key: '😀'}, text('😀')],
    ['AltGr types its character', {code: 'KeyQ', key: '@', altKey: true, ctrlKey: true, altGraph: true}, text('@')],
    ['Alt with a letter types nothing', {code: 'KeyA', key: 'a', altKey: true}, kind('browser')],
    ['Ctrl with a letter is the browser\'s', {code: 'KeyR', key: 'r', ctrlKey: true}, kind('browser')],
    ['a named key that is no character', {code: 'CapsLock', key: 'CapsLock'}, kind('browser')],
  ];
  for (const [what, ev, want] of cases) assert.deepEqual(translated(ev), want, what);
});
