// Pointing at the page without a browser: CSS pixels to page coordinates over
// canvases of other sizes and places, a wheel's notches from its deltas, a
// swipe from a finger's slide, and what a device's keyboard typed from the
// field's changes.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import vm from 'node:vm';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = fs.readFileSync(path.join(here, '../../src/platform/web/pointer.js'), 'utf8');
const WebPointer = vm.runInNewContext(`${source}; WebPointer`);

const box = (left, top, width, height) => ({left, top, width, height});

test('points on the canvas in page coordinates; off it, none', () => {
  const cases = [
    // The picture at its own size.
    [box(0, 0, 640, 350), 0, 0, [0, 0]],
    [box(0, 0, 640, 350), 639.9, 349.9, [639, 349]],
    [box(0, 0, 640, 350), 640, 10, null],
    [box(0, 0, 640, 350), -0.1, 10, null],
    // 1000 x 750 below a bar of 25: the rows are stretched to 4:3.
    [box(0, 25, 1000, 750), 500, 25 + 375, [320, 175]],
    [box(0, 25, 1000, 750), 999, 774.9, [639, 349]],
    [box(0, 25, 1000, 750), 500, 24.9, null],
    [box(0, 25, 1000, 750), 500, 775, null],
    // Letter-boxed between bars left and right, at a fraction of a pixel.
    [box(133.5, 0, 333, 249.75), 133.5, 0, [0, 0]],
    [box(133.5, 0, 333, 249.75), 133.4, 100, null],
    [box(133.5, 0, 333, 249.75), 133.5 + 333 / 2, 249.75 / 2, [320, 175]],
    [box(133.5, 0, 333, 249.75), 466.5, 100, null],
    // A canvas not laid out yet.
    [box(0, 0, 0, 0), 0, 0, null],
  ];
  for (const [b, x, y, want] of cases) {
    const got = WebPointer.toPage(x, y, b);
    assert.deepEqual(got && [got.x, got.y], want, `(${x}, ${y}) on ${JSON.stringify(b)}`);
  }
});

test('a wheel turns whole notches, a touchpad\'s small steps add up', () => {
  const cases = [
    ['a mouse notch down, in pixels', [[100, 0]], [1]],
    ['two notches up at once', [[-200, 0]], [-2]],
    ['lines: three a notch', [[3, 1], [6, 1]], [1, 2]],
    ['pages: one a notch', [[1, 2]], [1]],
    ['a touchpad\'s steps', [[30, 0], [30, 0], [30, 0], [30, 0]], [0, 0, 0, 1]],
    ['what was left over is dropped when turning back', [[60, 0], [-60, 0], [-60, 0]], [0, 0, -1]],
    ['nothing', [[0, 0]], [0]],
  ];
  for (const [what, steps, want] of cases) {
    const wheel = WebPointer.wheel();
    assert.deepEqual(steps.map(([delta, mode]) => wheel.add(delta, mode)), want, what);
  }
});

test('a finger slid far enough one way is a swipe: onwards to the left or up, back to the right or down', () => {
  const cases = [
    ['to the left', -60, 5, 1],
    ['up', 8, -45, 1],
    ['to the right', 120, -30, -1],
    ['down', 0, 40, -1],
    ['too short', -39, 0, 0],
    ['as much across as along', -60, 31, 0],
    ['diagonal', 50, 50, 0],
    ['not at all', 0, 0, 0],
  ];
  for (const [what, dx, dy, want] of cases) assert.equal(WebPointer.swipe(dx, dy), want, what);
});

test('what a device\'s keyboard typed, from the field\'s changes', () => {
  const cases = [
    ['a letter', ['    a'], [[0, 'a']]],
    ['a word composed and corrected', ['    A', '    An', '    Ann', '    Anne '], [[0, 'A'], [0, 'n'], [0, 'n'], [0, 'e ']]],
    ['a word rewritten in its middle', ['    teh', '    the'], [[0, 'teh'], [2, 'he']]],
    ['Backspace into the sentinel', ['   '], [[1, '']]],
    ['a word deleted whole', ['    ab', '    '], [[0, 'ab'], [2, '']]],
    ['the field emptied', [''], [[4, '']]],
  ];
  for (const [what, values, want] of cases) {
    const typing = WebPointer.typing('    ');
    assert.deepEqual(values.map((v) => {
      const t = typing.change(v);
      return [t.deletes, t.text];
    }), want, what);
  }
  // Given the sentinel again, the next change counts from it.
  const typing = WebPointer.typing('    ');
  typing.change('    x');
  typing.reset();
  assert.deepEqual({...typing.change('    y')}, {deletes: 0, text: 'y'});
});
