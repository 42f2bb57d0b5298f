// What a recording was before the browser converted it, named as the command line names it
// ("16-bit, 2 channels, 44100 Hz", "Vorbis, 2 channels, 44100 Hz", "FLAC 24-bit, 1 channel,
// 48000 Hz"): read from the container's own header, since the browser's decoder says only the
// channels once it has resampled.

function text(bytes, at, length) {
  return String.fromCharCode(...bytes.subarray(at, at + length));
}

function view(bytes) {
  return new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
}

// The WAV family stays unnamed; its encodings are named by their format tag.
const kWavEncodings = new Map([
  [2, () => "MS ADPCM"],
  [3, (bits) => `${bits}-bit float`],
  [6, () => "A-law"],
  [7, () => "u-law"],
  [0x11, () => "IMA ADPCM"],
  [0x31, () => "GSM 6.10"],
]);
const kExtensible = 0xfffe;
const kPcm = 1;

function wavFormat(bytes) {
  const data = view(bytes);
  for (let at = 12; at + 8 <= bytes.length; ) {
    const size = data.getUint32(at + 4, true);
    if (text(bytes, at, 4) === "fmt " && at + 24 <= bytes.length) {
      let tag = data.getUint16(at + 8, true);
      const bits = data.getUint16(at + 22, true);
      if (tag === kExtensible && at + 34 <= bytes.length) {
        tag = data.getUint16(at + 32, true);
      }
      const encoding = tag === kPcm ? `${bits}-bit` : kWavEncodings.get(tag)?.(bits) ?? "";
      return {
        name: encoding,
        channels: data.getUint16(at + 10, true),
        sampleRate: data.getUint32(at + 12, true),
        bitsPerSample: tag === kPcm || tag === 3 ? bits : 0,
      };
    }
    at += 8 + size + (size & 1);
  }
  return null;
}

function oggFormat(bytes) {
  const segments = bytes[26];
  const packet = 27 + segments;
  const data = view(bytes);
  if (text(bytes, packet, 7) === "\x01vorbis" && packet + 16 <= bytes.length) {
    return {
      name: "Vorbis",
      channels: bytes[packet + 11],
      sampleRate: data.getUint32(packet + 12, true),
    };
  }
  if (text(bytes, packet, 8) === "OpusHead" && packet + 16 <= bytes.length) {
    return {
      name: "Opus",
      channels: bytes[packet + 9],
      sampleRate: data.getUint32(packet + 12, true),
    };
  }
  if (text(bytes, packet, 5) === "\x7fFLAC") {
    const info = flacFormat(bytes.subarray(packet + 9));
    return info;
  }
  return null;
}

// STREAMINFO: 20 bits of rate, 3 of channels − 1, 5 of bits − 1, after 10 bytes of block sizes.
function flacFormat(bytes) {
  if (text(bytes, 0, 4) !== "fLaC" || bytes.length < 22) {
    return null;
  }
  const at = 8 + 10;
  const sampleRate = (bytes[at] << 12) | (bytes[at + 1] << 4) | (bytes[at + 2] >> 4);
  const channels = ((bytes[at + 2] >> 1) & 0x7) + 1;
  const bits = (((bytes[at + 2] & 1) << 4) | (bytes[at + 3] >> 4)) + 1;
  return { name: `FLAC ${bits}-bit`, channels, sampleRate, bitsPerSample: 0 };
}

const kMpegRates = [
  [11025, 12000, 8000], // MPEG 2.5
  null,
  [22050, 24000, 16000], // MPEG 2
  [44100, 48000, 32000], // MPEG 1
];
const kMpegLayers = [null, "MP3", "MP2", "MP1"];

function mpegFormat(bytes) {
  let at = 0;
  if (text(bytes, 0, 3) === "ID3" && bytes.length > 10) {
    at = 10 + ((bytes[6] << 21) | (bytes[7] << 14) | (bytes[8] << 7) | bytes[9]);
  }
  for (const end = Math.min(bytes.length - 4, at + 65536); at < end; ++at) {
    if (bytes[at] !== 0xff || (bytes[at + 1] & 0xe0) !== 0xe0) {
      continue;
    }
    const version = (bytes[at + 1] >> 3) & 3;
    const layer = kMpegLayers[(bytes[at + 1] >> 1) & 3];
    const rateIndex = (bytes[at + 2] >> 2) & 3;
    if (!kMpegRates[version] || !layer || rateIndex === 3) {
      continue;
    }
    const channels = (bytes[at + 3] >> 6) === 3 ? 1 : 2;
    return { name: layer, channels, sampleRate: kMpegRates[version][rateIndex] };
  }
  return null;
}

function containerFormat(bytes) {
  const magic = text(bytes, 0, 4);
  if (magic === "RIFF" && text(bytes, 8, 4) === "WAVE") {
    return wavFormat(bytes);
  }
  if (magic === "OggS") {
    return oggFormat(bytes);
  }
  if (magic === "fLaC") {
    return flacFormat(bytes);
  }
  if (text(bytes, 4, 4) === "ftyp") {
    return { name: "AAC" };
  }
  return mpegFormat(bytes);
}

// {text, bitsPerSample, sampleRate} of a recording the browser decoded into `channels` channels;
// what the header does not say is left out of the text (and 0).
export function describeSource(bytes, channels) {
  const format = containerFormat(bytes) ?? {};
  const shownChannels = format.channels || channels;
  const parts = [];
  if (format.name) {
    parts.push(format.name);
  }
  parts.push(`${shownChannels} ${shownChannels === 1 ? "channel" : "channels"}`);
  if (format.sampleRate) {
    parts.push(`${format.sampleRate} Hz`);
  }
  return {
    text: parts.join(", "),
    bitsPerSample: format.bitsPerSample ?? 0,
    sampleRate: format.sampleRate ?? 0,
  };
}
