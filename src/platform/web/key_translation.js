// What a key going down in the browser means to the game: the same codes the
// window gives. Characters come from the event's key (case and layout kept),
// special keys from its code, so that a layout never moves them. A plain
// script of its own, so that every case can be tested without a browser.
//
// WebKeys.translate(event) answers one of
//   {kind: 'key', first, second, extended}  a key code (0 and a scan code
//                                           for an extended key)
//   {kind: 'text', codePoints}              typed characters, for the game to
//                                           find in its font
//   {kind: 'fullscreen'}                    Alt+Enter: the page's own
//   {kind: 'swallow'}                       nothing for the game, and nothing
//                                           for the browser either
//   {kind: 'browser'}                       left to the browser (F12, Ctrl+R)
var WebKeys = (function () {
  'use strict';

  // PC scan codes of the keys the game reads as extended.
  var kExtended = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79,
    ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
  };
  // Without NumLock the keypad is the cursor block; with it, its digits are
  // text.
  var kKeypad = {
    Numpad7: 71, Numpad8: 72, Numpad9: 73, Numpad4: 75, Numpad6: 77,
    Numpad1: 79, Numpad2: 80, Numpad3: 81, Numpad0: 82, NumpadDecimal: 83,
  };
  var kPlain = {Enter: 13, NumpadEnter: 13, Escape: 27, Backspace: 8, Tab: 9};

  function plain(code) { return {kind: 'key', first: code, second: 0, extended: false}; }
  function extended(scan) { return {kind: 'key', first: 0, second: scan, extended: true}; }

  // One character, as the key of a printable key is (an astral one is two
  // UTF-16 units).
  function character(key) {
    if (typeof key !== 'string' || key.length === 0) return false;
    var cp = key.codePointAt(0);
    return key.length === (cp > 0xFFFF ? 2 : 1) && cp >= 32 && cp !== 127;
  }

  function altGraph(ev) {
    return typeof ev.getModifierState === 'function' ? ev.getModifierState('AltGraph') : !!ev.altGraph;
  }

  function translate(ev) {
    var code = ev.code || '';
    if (kPlain[code] === 13 && (ev.altKey || altGraph(ev))) return {kind: 'fullscreen'};
    if (code in kPlain) return plain(kPlain[code]);
    // The keypad's digits name what they do in key once NumLock is off.
    if (code in kKeypad) {
      if (character(ev.key)) return {kind: 'text', codePoints: [ev.key.codePointAt(0)]};
      return extended(kKeypad[code]);
    }
    if (code in kExtended) return extended(kExtended[code]);
    // The browser's own function keys (F11 fullscreen, F12 the developer
    // tools) and shortcuts stay the browser's; F1 to F10 are the game's.
    if (/^F\d+$/.test(code)) return {kind: 'browser'};
    if (character(ev.key)) {
      // Alt or Ctrl with a letter typed nothing on the PC (AltGr still does),
      // and they are the browser's shortcuts.
      if ((ev.altKey || ev.ctrlKey || ev.metaKey) && !altGraph(ev)) return {kind: 'browser'};
      return {kind: 'text', codePoints: [ev.key.codePointAt(0)]};
    }
    // Numpad 5 without NumLock and the like: nothing, as in the window.
    if (code.startsWith('Numpad')) return {kind: 'swallow'};
    return {kind: 'browser'};
  }

  return {translate: translate};
})();
