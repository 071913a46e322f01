// What pointing at the page means to the game, without the browser's objects,
// so that every case can be tested without a browser (as key_translation.js).
//
// WebPointer.toPage(clientX, clientY, box)
//   The page coordinates (0..639, 0..349) of a point given in CSS pixels, box
//   being the canvas's getBoundingClientRect(): the canvas shows the whole
//   picture stretched over its box (page.js sizes the box at 4:3), so the bars
//   around it are outside the canvas and a point on them is null. CSS pixels
//   are what both the event and the box are measured in, so neither the page's
//   zoom nor the device's pixel ratio enters.
//
// WebPointer.wheel()
//   A wheel's notches from its events: add(deltaY, deltaMode) answers the whole
//   notches turned so far (positive = down) and keeps the rest, so that a
//   touchpad's small steps add up to notches instead of each being one.
//
// WebPointer.swipe(dx, dy)
//   What a finger slid by (dx, dy) CSS pixels did: 1 a swipe onwards (to the
//   left or upwards, as a page is pushed away), -1 back, 0 none: too short,
//   or as much across as along, which is a finger wandering.
//
// WebPointer.typing(sentinel)
//   What a text field's changes typed: change(value) answers {deletes, text},
//   the characters removed from the end of what it held before and what was
//   added. A device's keyboard edits the field (it sends no usable key-down),
//   and while it composes a word it may rewrite it; comparing with what the
//   field held catches both. The field is given back the sentinel between
//   words so that Backspace always has something to delete.
var WebPointer = (function () {
  'use strict';

  var kWidth = 640, kHeight = 350;

  function toPage(clientX, clientY, box) {
    if (!(box.width > 0 && box.height > 0)) return null;
    var x = Math.floor((clientX - box.left) * kWidth / box.width);
    var y = Math.floor((clientY - box.top) * kHeight / box.height);
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return null;
    return {x: x, y: y};
  }

  // A notch is 100 pixels in Chromium and Firefox (at a pixel ratio of 1),
  // three lines where the wheel counts lines; a page is a notch.
  var kPixelsPerNotch = 100, kLinesPerNotch = 3;

  function wheel() {
    var rest = 0;
    return {
      add: function (deltaY, deltaMode) {
        var notches = deltaMode === 2 ? deltaY : deltaMode === 1 ? deltaY / kLinesPerNotch : deltaY / kPixelsPerNotch;
        // Turning back starts afresh: what was left over was the other way.
        if (rest !== 0 && (rest > 0) !== (notches > 0)) rest = 0;
        rest += notches;
        var whole = rest > 0 ? Math.floor(rest + 1e-9) : Math.ceil(rest - 1e-9);
        rest -= whole;
        return whole || 0;  // never -0
      },
      reset: function () { rest = 0; },
    };
  }

  // Far enough to be meant, short enough for a thumb on a phone.
  var kSwipeDistance = 40;

  function swipe(dx, dy) {
    var along = Math.abs(dx) >= Math.abs(dy) ? dx : dy;
    var across = Math.abs(dx) >= Math.abs(dy) ? dy : dx;
    if (Math.abs(along) < kSwipeDistance || Math.abs(across) * 2 > Math.abs(along)) return 0;
    return along < 0 ? 1 : -1;
  }

  function typing(sentinel) {
    var held = sentinel;
    return {
      change: function (value) {
        var same = 0;
        while (same < held.length && same < value.length && held[same] === value[same]) ++same;
        var result = {deletes: held.length - same, text: value.slice(same)};
        held = value;
        return result;
      },
      // The field was given the sentinel again.
      reset: function () { held = sentinel; },
      sentinel: sentinel,
    };
  }

  return {toPage: toPage, wheel: wheel, swipe: swipe, typing: typing, kWidth: kWidth, kHeight: kHeight};
})();
