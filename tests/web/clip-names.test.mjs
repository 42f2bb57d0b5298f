import assert from "node:assert/strict";
import { test } from "node:test";

import { isUsableName, suggestedName, titleOf } from "../../web/page/clip-names.js";

test("a title the arrays cannot carry gets a C name offered, a usable one none", () => {
  const cases = [
    // [title, place in the list, suggestion]
    ["hello", 1, null],
    ["_beep2", 1, null],
    ["2tone", 1, null], // the arrays are adpcm_2tone: a leading digit is fine after the prefix
    ["door-open", 1, "door_open"],
    ["door  bell (v2)", 3, "door_bell_v2"],
    ["门铃", 4, "clip_4"], // no ASCII letter or digit to keep
    ["门铃-2", 2, "2"],
    ["__", 5, "clip_5"], // the bank needs a letter or digit to name the clip
    ["", 1, "clip_1"],
  ];
  for (const [title, place, expected] of cases) {
    assert.equal(suggestedName(title, place), expected, title);
    if (expected !== null) {
      assert.ok(isUsableName(expected), `${expected} is usable`);
    }
  }
});

test("a file's title drops only its last extension", () => {
  assert.equal(titleOf("door.bell.wav"), "door.bell");
  assert.equal(titleOf("门铃.wav"), "门铃");
  assert.equal(titleOf("noextension"), "noextension");
});
