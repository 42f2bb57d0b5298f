import assert from "node:assert/strict";
import { test } from "node:test";

import { mixToMono } from "../../web/page/velbrin-api.js";
import { columnExtremes, decibels, difference, View } from "../../web/page/waveform.js";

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
  const { values, largest } = difference(Uint8Array.from([10, 200, 128]), Uint8Array.from([12, 190, 128]));
  assert.deepEqual([...values], [2, -10, 0]);
  assert.equal(largest, 10);
  assert.equal(difference(Uint8Array.of(1), Uint8Array.of(1)).largest, 1, "never a zero scale");
});

test("the channels the browser decoded are averaged into one", () => {
  assert.deepEqual([...mixToMono([Float32Array.from([0.5, -1]), Float32Array.from([0.25, 1])])], [0.375, 0]);
  assert.deepEqual([...mixToMono([Float32Array.from([0.5])])], [0.5]);
  assert.equal(mixToMono([]).length, 0);
});

test("a figure is shown in decibels, or as no error at all", () => {
  assert.equal(decibels(41.26, "no error"), "41.3 dB");
  assert.equal(decibels(Infinity, "no error"), "no error");
});
