import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import { describeSource } from "../../web/page/source-format.js";
import { localizedSource } from "../../web/page/source-words.js";

function wavHeader({ tag = 1, channels, rate, bits, extensibleTag }) {
  const body = extensibleTag === undefined ? 16 : 40;
  const bytes = new Uint8Array(12 + 8 + body + 8);
  const data = new DataView(bytes.buffer);
  bytes.set(new TextEncoder().encode("RIFF"), 0);
  bytes.set(new TextEncoder().encode("WAVEfmt "), 8);
  data.setUint32(16, body, true);
  data.setUint16(20, extensibleTag === undefined ? tag : 0xfffe, true);
  data.setUint16(22, channels, true);
  data.setUint32(24, rate, true);
  data.setUint16(34, bits, true);
  if (extensibleTag !== undefined) {
    data.setUint16(44, extensibleTag, true);
  }
  bytes.set(new TextEncoder().encode("data"), 20 + body);
  return bytes;
}

function flacHeader({ rate, channels, bits }) {
  const bytes = new Uint8Array(42);
  bytes.set(new TextEncoder().encode("fLaC"), 0);
  const at = 18;
  bytes[at] = rate >> 12;
  bytes[at + 1] = (rate >> 4) & 0xff;
  bytes[at + 2] = ((rate & 0xf) << 4) | ((channels - 1) << 1) | ((bits - 1) >> 4);
  bytes[at + 3] = ((bits - 1) & 0xf) << 4;
  return bytes;
}

// An MPEG-1 layer III frame header at 44100 Hz, joint stereo or mono, after an ID3 tag.
function mp3Header({ mono }) {
  const tag = [0x49, 0x44, 0x33, 4, 0, 0, 0, 0, 0, 2, 0, 0];
  return new Uint8Array([...tag, 0xff, 0xfb, 0x90, mono ? 0xc4 : 0x44, 0, 0, 0, 0]);
}

const freedesktopOgg = "/usr/share/sounds/freedesktop/stereo/complete.oga";

test("a recording is named as the command line names what it converted from", () => {
  const cases = [
    [wavHeader({ channels: 2, rate: 44100, bits: 16 }), 2, "16-bit, 2 channels, 44100 Hz", 16],
    [wavHeader({ channels: 1, rate: 11025, bits: 8 }), 1, "8-bit, 1 channel, 11025 Hz", 8],
    [
      wavHeader({ tag: 3, channels: 1, rate: 48000, bits: 32 }),
      1,
      "32-bit float, 1 channel, 48000 Hz",
      32,
    ],
    [
      wavHeader({ channels: 2, rate: 96000, bits: 24, extensibleTag: 1 }),
      2,
      "24-bit, 2 channels, 96000 Hz",
      24,
    ],
    [wavHeader({ tag: 7, channels: 1, rate: 8000, bits: 8 }), 1, "u-law, 1 channel, 8000 Hz", 0],
    [flacHeader({ rate: 48000, channels: 1, bits: 24 }), 1, "FLAC 24-bit, 1 channel, 48000 Hz", 0],
    [mp3Header({ mono: false }), 2, "MP3, 2 channels, 44100 Hz", 0],
    [mp3Header({ mono: true }), 1, "MP3, 1 channel, 44100 Hz", 0],
    [new Uint8Array(readFileSync(freedesktopOgg)), 2, "Vorbis, 2 channels, 44100 Hz", 0],
    // What no header names is told by the channels the browser decoded.
    [new TextEncoder().encode("no header at all"), 3, "3 channels", 0],
    [new Uint8Array(0), 1, "1 channel", 0],
  ];
  for (const [bytes, channels, text, bits] of cases) {
    const described = describeSource(bytes, channels);
    assert.equal(described.text, text);
    assert.equal(described.bitsPerSample, bits, text);
  }
});

test("a header cut short is not read past its end", () => {
  const whole = wavHeader({ channels: 2, rate: 44100, bits: 16 });
  for (let length = 0; length < whole.length; ++length) {
    assert.doesNotThrow(() => describeSource(whole.subarray(0, length), 2), `length ${length}`);
  }
});

test("the source's words are in the page's language, its names and rates as they are", () => {
  const chinese = {
    "{0} 位": "{0} 位",
    "{0} 位浮点": "{0} 位浮点",
    "{0} 声道": "{0} 声道",
    "1 声道": "1 声道",
  };
  const pageText = (key, ...values) => (chinese[key] ?? key).replace("{0}", values[0]);
  const cases = [
    ["16-bit, 2 channels, 44100 Hz", "16 位, 2 个声道, 44100 Hz"],
    ["32-bit float, 1 channel, 48000 Hz", "32 位浮点, 1 个声道, 48000 Hz"],
    ["FLAC 24-bit, 6 channels, 96000 Hz", "FLAC 24 位, 6 个声道, 96000 Hz"],
    ["Vorbis, 1 channel, 44100 Hz", "Vorbis, 1 个声道, 44100 Hz"],
  ];
  for (const [english, expected] of cases) {
    assert.equal(localizedSource(english, pageText), expected);
  }
});
