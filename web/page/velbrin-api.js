// window.velbrin: what the page does, as a small API a script can call too (docs/web.md).
// Recordings the core's WAV reader takes go to it byte for byte; the browser decodes the others,
// mixes them to mono and resamples them to 8000/s, and the core dithers them to 8 bits.
import { describeSource } from "./source-format.js";

const kPlaybackRate = 8000;

// Calls into the worker, each answered by its id.
function workerClient(url) {
  const worker = new Worker(url, { type: "module" });
  const pending = new Map();
  let nextId = 0;
  worker.onmessage = ({ data: { id, result, error } }) => {
    const { resolve, reject } = pending.get(id);
    pending.delete(id);
    if (error !== undefined) {
      reject(new Error(error));
    } else {
      resolve(result);
    }
  };
  return (method, argument) =>
    new Promise((resolve, reject) => {
      const id = nextId++;
      pending.set(id, { resolve, reject });
      worker.postMessage({ id, method, argument });
    });
}

// The browser's decoding at 8000/s, the channels averaged to one.
export function mixToMono(channels) {
  const length = channels[0]?.length ?? 0;
  const mono = new Float32Array(length);
  for (const channel of channels) {
    for (let i = 0; i < length; ++i) {
      mono[i] += channel[i];
    }
  }
  if (channels.length > 1) {
    for (let i = 0; i < length; ++i) {
      mono[i] /= channels.length;
    }
  }
  return mono;
}

async function decodeInBrowser(bytes) {
  const context = new OfflineAudioContext(1, 1, kPlaybackRate);
  // decodeAudioData takes the buffer away: it gets a copy, the caller keeps the bytes.
  const audio = await context.decodeAudioData(bytes.slice().buffer);
  const channels = [];
  for (let c = 0; c < audio.numberOfChannels; ++c) {
    channels.push(audio.getChannelData(c));
  }
  return { samples: mixToMono(channels), channels: audio.numberOfChannels };
}

export function createVelbrin({ workerUrl = new URL("./worker.js", import.meta.url), texts }) {
  const call = workerClient(workerUrl);
  let T = texts ?? ((key, ...values) => key);
  // The page's own texts (po/en.po), marked for the catalogue's check.
  const pageText = (key, ...values) => T(key, ...values);

  // Refuses a file too large to be a clip before its bytes are read, as the command line does.
  async function checkSize(size) {
    if (size > (await call("largestRecordingFile"))) {
      throw new Error(await call("tooLargeMessage"));
    }
  }

  // The recording as the core takes it: decoded by the browser first when the core's reader
  // does not take it as it is.
  async function recordingOf(bytes, fileName) {
    if (!(bytes instanceof Uint8Array)) {
      bytes = new Uint8Array(bytes);
    }
    await checkSize(bytes.length);
    const recording = { fileName, bytes };
    if (!(await call("needsDecoding", recording))) {
      return recording;
    }
    let decoded;
    try {
      decoded = await decodeInBrowser(bytes);
    } catch {
      // The browser's reason is in the browser's language and says no more than this.
      throw new Error(
        await call("decodingFailedMessage", pageText("浏览器不认识这种格式, 或文件已损坏")),
      );
    }
    const source = describeSource(bytes, decoded.channels);
    return {
      fileName,
      bytes,
      decoded: {
        samples: decoded.samples,
        source: source.text,
        bitsPerSample: source.bitsPerSample,
        channels: decoded.channels,
        sampleRate: source.sampleRate,
      },
    };
  }

  function nameOf(options, fileName) {
    return options.name ?? fileName.replace(/\.[^.]*$/, "");
  }

  function filesObject(files) {
    return Object.fromEntries(files.map(({ name, bytes }) => [name, bytes]));
  }

  // The whole answer of one conversion: its files, the completion message and what was found.
  async function run(bytes, options = {}) {
    const fileName = options.fileName ?? `${options.name ?? "recording"}.wav`;
    const recording = await recordingOf(bytes, fileName);
    const name = nameOf(options, fileName);
    const answer = await call("convert", { ...options, name, recording });
    if (answer.status === "nameNotGbk") {
      throw new Error(T("文件名无法用GBK表示: %1", { context: "MainDialog" }, name));
    }
    if (answer.status !== "completed") {
      throw new Error(answer.message);
    }
    return { ...answer, files: filesObject(answer.files), recording };
  }

  async function convert(bytes, options = {}) {
    return (await run(bytes, options)).files;
  }

  // clips: [{name: "door-bell.wav", bytes}], each named by its file name as on the command line.
  async function bankDetailed(clips, options = {}) {
    const recordings = [];
    for (const clip of clips) {
      recordings.push(await recordingOf(clip.bytes, clip.name));
    }
    const answer = await call("bank", { ...options, clips: recordings });
    if (answer.status !== "completed") {
      throw new Error([answer.message, ...(answer.errors ?? [])].filter(Boolean).join("\n"));
    }
    return { ...answer, files: filesObject(answer.files) };
  }

  async function bank(clips, options = {}) {
    return (await bankDetailed(clips, options)).files;
  }

  // The preview of a recording already read (run's or recordingOf's `recording`).
  async function preview(recording, options = {}) {
    const answer = await call("preview", { ...options, name: options.name ?? "", recording });
    if (answer.status !== "completed") {
      throw new Error(answer.message);
    }
    return answer;
  }

  async function useLanguage(language, texts) {
    T = texts ?? T;
    await call("useLanguage", language);
  }

  return {
    convert,
    run,
    bank,
    bankDetailed,
    preview,
    read: (bytes, fileName) => recordingOf(bytes, fileName),
    checkSize,
    signalToNoise: (input, decoded) => call("signalToNoiseDb", { input, decoded }),
    outputs: () => call("outputTable"),
    options: () => call("optionTable"),
    version: () => call("shortVersion"),
    useLanguage,
  };
}
