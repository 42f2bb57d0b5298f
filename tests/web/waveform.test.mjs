import assert from "node:assert/strict";
import { test } from "node:test";

import { mixToMono } from "../../web/page/velbrin-api.js";
import {
  columnExtremes,
  decibels,
  difference,
  selectionAfterKey,
  View,
} from "../../web/page/waveform.js";

test("each column holds the least and greatest of its samples", () => {
  const samples = Uint8Array.from([5, 9, 1, 7, 128, 128, 0, 255, 3]);
  assert.deepEqual(columnExtremes(samples, 0, 2, 5), {
    min: [5, 1, 128, 0, 3],
    max: [9, 7, 128, 255, 3],
  });
  // Zoomed in past a sample a column: each column shows the sample under it.
  assert.deepEqual(columnExtremes(samples, 1, 0.5, 4), { min: [9, 9, 1, 1], max: [9, 9, 1, 1] });
  // Columns past the clip's end are left out, not drawn as empty.
  assert.equal(columnExtremes(samples, 8, 1, 10).min.length, 1);
});

test("the view zooms about a column and never scrolls off the clip", () => {
  const view = new View(8000, 100);
  assert.equal(view.perColumn, 80);
  view.zoom(0.5, 0);
  assert.equal(view.start, 0);
  assert.equal(view.visible, 4000);
  view.scrollTo(10000);
  assert.equal(view.start, 4000);
  view.zoom(100);
  assert.equal(view.perColumn, 80, "no wider than the whole clip");
  assert.equal(view.start, 0);
  view.zoom(1e-9);
  assert.equal(view.perColumn, 1 / 16, "no closer than 16 columns a sample");
  assert.equal(view.sampleAt(view.columnOf(1234)), 1234);
});

test("the difference lane is decoded − input, scaled by its largest magnitude", () => {
  const { values, largest } = difference(
    Uint8Array.from([10, 200, 128]),
    Uint8Array.from([12, 190, 128]),
  );
  assert.deepEqual([...values], [2, -10, 0]);
  assert.equal(largest, 10);
  assert.equal(difference(Uint8Array.of(1), Uint8Array.of(1)).largest, 1, "never a zero scale");
});

test("the channels the browser decoded are averaged into one", () => {
  assert.deepEqual(
    [...mixToMono([Float32Array.from([0.5, -1]), Float32Array.from([0.25, 1])])],
    [0.375, 0],
  );
  assert.deepEqual([...mixToMono([Float32Array.from([0.5])])], [0.5]);
  assert.equal(mixToMono([]).length, 0);
});

test("a figure is shown in decibels, or as no error at all", () => {
  assert.equal(decibels(41.26, "no error"), "41.3 dB");
  assert.equal(decibels(Infinity, "no error"), "no error");
});

test("zooming about a sample keeps it still, or brings it to the middle from off screen", () => {
  const view = new View(8000, 100);
  view.zoomAbout(0.5, 6000);
  assert.equal(view.columnOf(6000), 75, "where it was on screen");
  view.scrollTo(0);
  view.zoomAbout(0.5, 3500); // 0..4000 shown, 3500 at column 87.5
  assert.equal(view.columnOf(3500), 87.5);
  view.scrollTo(0);
  view.zoomAbout(1, 7000); // 0..2000 shown: 7000 is brought to the middle
  assert.equal(view.columnOf(7000), 50);
});

test("the keyboard moves a cursor and, with Shift, selects from where Shift began", () => {
  const view = new View(10000, 100); // a step is a fiftieth of the 10000 shown: 200
  const start = { cursor: 5000, anchor: null, selection: null };
  const cases = [
    // [keys with Shift or not, expected {cursor, selection}]
    [[["ArrowRight", false]], { cursor: 5200, selection: null }],
    [
      [
        ["ArrowLeft", true],
        ["ArrowLeft", true],
      ],
      { cursor: 4600, selection: [4600, 5000] },
    ],
    [
      [
        ["ArrowLeft", true],
        ["ArrowRight", true],
        ["ArrowRight", true],
      ],
      { cursor: 5200, selection: [5000, 5200] },
    ],
    [
      [
        ["ArrowLeft", true],
        ["ArrowRight", true],
      ],
      { cursor: 5000, selection: null },
    ],
    [[["End", true]], { cursor: 10000, selection: [5000, 10000] }],
    [
      [
        ["Home", false],
        ["ArrowLeft", false],
      ],
      { cursor: 0, selection: null },
    ],
    [
      [
        ["ArrowLeft", true],
        ["ArrowRight", false],
      ],
      { cursor: 5000, selection: null },
    ],
  ];
  for (const [keys, expected] of cases) {
    let now = start;
    for (const [key, shift] of keys) {
      now = selectionAfterKey(now, key, shift, view);
    }
    assert.deepEqual(
      { cursor: now.cursor, selection: now.selection },
      expected,
      JSON.stringify(keys),
    );
  }
  assert.equal(selectionAfterKey(start, "a", false, view), null, "not a key of the selection");
});
