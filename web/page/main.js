// The page's controls: the dialog's settings, the preview and the downloads, all through the same
// API a script gets as window.velbrin.
import { languageOf, translator } from "./catalogue.js";
import { download, zipOf } from "./downloads.js";
import { createVelbrin } from "./velbrin-api.js";
import { columnExtremes, decibels, difference, View } from "./waveform.js";

const kPlaybackRate = 8000;
const $ = (id) => document.getElementById(id);

const catalogues = await (await fetch("catalogues.json")).json();
let language = new URLSearchParams(location.search).get("lang") ?? languageOf(navigator.languages);
let T = translator(catalogues, language);
// The page's own texts (po/en.po), marked for the catalogue's check; the others are the dialog's.
const pageText = (key, ...values) => T(key, ...values);
const velbrin = createVelbrin({ texts: (...args) => T(...args) });
window.velbrin = velbrin;

// As the dialog names the release, major and minor.
const version = await velbrin.version();

const state = {
  clips: [], // {fileName, bytes, recording?}
  current: -1,
  files: {}, // the last run's outputs
  preview: null, // {input, decoded, difference, view, selection}
  previewGeneration: 0,
  playing: null,
};

// ---- texts ----

function showTexts() {
  document.documentElement.lang = language === "en" ? "en" : "zh-CN";
  for (const element of document.querySelectorAll("[data-text]")) {
    const context = element.dataset.context;
    const text = context ? T(element.dataset.text, { context }) : T(element.dataset.text);
    element.textContent = text.replace("{version}", version);
  }
  for (const label of document.querySelectorAll("#outputs label span")) {
    label.textContent = T(label.dataset.label, { context: "MainDialog" });
  }
  $("language").value = language;
}

async function chooseLanguage(chosen) {
  language = chosen;
  T = translator(catalogues, language);
  await velbrin.useLanguage(language);
  showTexts();
  showMessage("");
  updatePreview();
}

// ---- messages ----

function showMessage(text, { error = false, note = "" } = {}) {
  $("message").textContent = text;
  $("message").classList.toggle("error", error);
  $("conversion-note").textContent = note;
}

function conversionNote(recording) {
  return recording?.decoded ? pageText("转换由浏览器完成: {0}", recording.decoded.source) : "";
}

// ---- settings ----

async function buildOutputs() {
  const fieldset = $("outputs");
  for (const row of await velbrin.outputs()) {
    const label = document.createElement("label");
    const box = document.createElement("input");
    box.type = "checkbox";
    box.value = row.token;
    box.checked = row.byDefault;
    // The dialog greys the plot scripts of the codes: they cannot be ticked there either.
    box.disabled = !row.offered;
    const text = document.createElement("span");
    text.dataset.label = row.label;
    label.append(box, " ", text);
    fieldset.append(label);
  }
}

function chosen(name) {
  return document.querySelector(`input[name=${name}]:checked`).value;
}

function dateSetting() {
  if (chosen("date") !== "fixed" || !$("fixed-date").value) {
    return undefined;
  }
  // The fixed date is the headers' time in UTC, as SOURCE_DATE_EPOCH gives it.
  return Math.floor(Date.parse(`${$("fixed-date").value}:00Z`) / 1000);
}

function settings() {
  return {
    name: $("name").value,
    ratio: chosen("ratio"),
    debug: $("debug").checked,
    encoder: chosen("encoder"),
    outputs: [...document.querySelectorAll("#outputs input:checked")].map((box) => box.value),
    textEncoding: $("utf8").checked ? "utf-8" : "gbk",
    date: dateSetting(),
  };
}

// ---- recordings ----

async function openFiles(fileList) {
  const added = [];
  for (const file of fileList) {
    try {
      await velbrin.checkSize(file.size);
    } catch (error) {
      showMessage(`${file.name}: ${error.message}`, { error: true });
      continue;
    }
    added.push({ fileName: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
  }
  if (added.length === 0) {
    return;
  }
  state.clips.push(...added);
  const select = $("clip");
  for (const clip of added) {
    select.append(new Option(clip.fileName, String(state.clips.indexOf(clip))));
  }
  selectClip(state.clips.length - added.length);
}

function selectClip(index) {
  state.current = index;
  $("clip").value = String(index);
  $("name").value = state.clips[index].fileName.replace(/\.[^.]*$/, "");
  updatePreview();
}

async function currentRecording() {
  const clip = state.clips[state.current];
  clip.recording ??= await velbrin.read(clip.bytes, clip.fileName);
  return clip.recording;
}

// ---- outputs ----

function showFiles(files) {
  state.files = files;
  const list = $("files");
  list.replaceChildren();
  for (const [name, bytes] of Object.entries(files)) {
    const item = document.createElement("li");
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = name;
    button.addEventListener("click", () => download(name, bytes));
    item.append(button, ` ${bytes.length} B`);
    list.append(item);
  }
  $("download-zip").disabled = Object.keys(files).length === 0;
}

async function encode() {
  if (state.current < 0) {
    return;
  }
  const clip = state.clips[state.current];
  showFiles({});
  showMessage(T("正在计算...", { context: "PreviewWindow" }));
  try {
    const answer = await velbrin.run(clip.bytes, { ...settings(), fileName: clip.fileName });
    clip.recording = answer.recording;
    showFiles(answer.files);
    showMessage(answer.message, { note: conversionNote(answer.recording) });
  } catch (error) {
    showMessage(error.message, { error: true });
  }
}

async function makeBank() {
  if (state.clips.length === 0) {
    return;
  }
  const options = settings();
  const budget = $("flash-budget").value;
  showFiles({});
  showMessage(T("正在计算...", { context: "PreviewWindow" }));
  try {
    const answer = await velbrin.bankDetailed(
      state.clips.map((clip) => ({ name: clip.fileName, bytes: clip.bytes })),
      {
        name: $("bank-name").value,
        ratio: options.ratio,
        debug: options.debug,
        encoder: options.encoder,
        flashBudget: budget === "" ? undefined : Number(budget),
        far: $("far").checked,
        date: options.date,
      },
    );
    showFiles(answer.files);
    const lines = answer.clips.map(
      (clip, i) => `${state.clips[i].fileName}: ${clip.ratio}, ${clip.bytes} B`,
    );
    showMessage([...lines, `${answer.totalBytes} B`, ...answer.errors].join("\n"));
  } catch (error) {
    showMessage(error.message, { error: true });
  }
}

function downloadZip() {
  const date = settings().date;
  const name = `${$("name").value || "velbrin"}.zip`;
  download(name, zipOf(state.files, date === undefined ? new Date() : new Date(date * 1000)));
}

// ---- preview ----

const kLaneNames = [
  ["原声", "PreviewWindow"],
  ["播放结果", "PreviewWindow"],
];

function drawLanes() {
  const canvas = $("lanes");
  const context = canvas.getContext("2d");
  context.clearRect(0, 0, canvas.width, canvas.height);
  const preview = state.preview;
  if (!preview) {
    return;
  }
  const laneHeight = canvas.height / 3;
  const { view } = preview;
  const lanes = [
    { samples: preview.input, middle: 128, half: 128 },
    { samples: preview.decoded, middle: 128, half: 128 },
    { samples: preview.difference.values, middle: 0, half: preview.difference.largest },
  ];
  const names = [...kLaneNames.map(([text, ctx]) => T(text, { context: ctx })),
    T("差值 (±%1)", { context: "PreviewWindow" }, preview.difference.largest)];
  if (preview.selection) {
    const [from, to] = preview.selection;
    context.fillStyle = "rgba(60, 120, 220, 0.18)";
    const left = view.columnOf(from);
    context.fillRect(left, 0, view.columnOf(to) - left, canvas.height);
  }
  lanes.forEach((lane, index) => {
    const top = index * laneHeight;
    const { min, max } = columnExtremes(lane.samples, view.start, view.perColumn, view.columns);
    const y = (value) => top + laneHeight / 2 - ((value - lane.middle) / lane.half) * (laneHeight / 2 - 2);
    context.fillStyle = index === 2 ? "#b8452e" : "#2a5b9c";
    for (let column = 0; column < min.length; ++column) {
      const high = y(max[column]);
      context.fillRect(column, high, 1, Math.max(1, y(min[column]) - high));
    }
    context.fillStyle = "#333";
    context.fillText(names[index], 4, top + 12);
    context.strokeStyle = "#ccc";
    context.beginPath();
    context.moveTo(0, top + laneHeight);
    context.lineTo(canvas.width, top + laneHeight);
    context.stroke();
  });
  if (state.playing) {
    const column = view.columnOf(state.playing.position());
    context.strokeStyle = "#d22";
    context.beginPath();
    context.moveTo(column, 0);
    context.lineTo(column, canvas.height);
    context.stroke();
  }
  const scroll = $("scroll");
  scroll.max = String(Math.max(0, Math.round(view.length - view.visible)));
  scroll.value = String(Math.round(view.start));
}

function snrCell(answer) {
  return answer ? decibels(answer.signalToNoiseDb, T("无误差", { context: "PreviewWindow" })) : "…";
}

function showSnrTable(answers) {
  const table = $("snr-table");
  const header = `<tr><th>${T("信噪比", { context: "PreviewWindow" })}</th><th>${T("标准编码", { context: "PreviewWindow" })}</th><th>${T("最优编码", { context: "PreviewWindow" })}</th></tr>`;
  const rows = ["8:4", "8:2"].map(
    (ratio) =>
      `<tr><th>${ratio}</th><td>${snrCell(answers[`${ratio} standard`])}</td><td>${snrCell(answers[`${ratio} optimal`])}</td></tr>`,
  );
  table.innerHTML = header + rows.join("");
}

async function updatePreview() {
  if (state.current < 0) {
    return;
  }
  const generation = ++state.previewGeneration;
  const options = settings();
  let recording;
  try {
    recording = await currentRecording();
  } catch (error) {
    showMessage(error.message, { error: true });
    return;
  }
  const answers = {};
  const chosenKey = `${options.ratio} ${options.encoder}`;
  // The chosen coding first, so the lanes come before the rest of the table.
  const order = [chosenKey, ...["8:4 standard", "8:2 standard", "8:4 optimal", "8:2 optimal"].filter((key) => key !== chosenKey)];
  for (const key of order) {
    const [ratio, encoder] = key.split(" ");
    let answer;
    try {
      answer = await velbrin.preview(recording, { ...options, ratio, encoder });
    } catch (error) {
      if (generation === state.previewGeneration) {
        state.preview = null;
        drawLanes();
        showMessage(error.message, { error: true });
      }
      return;
    }
    if (generation !== state.previewGeneration) {
      return; // a newer request replaces this one
    }
    answers[key] = answer;
    if (key === chosenKey) {
      showPreview(answer, recording);
    }
    showSnrTable(answers);
    if (answers["8:4 standard"] && answers["8:2 standard"]) {
      $("array-bytes").textContent = T(
        "adpcm_ 数组: 8:4 %1 字节, 8:2 %2 字节",
        { context: "PreviewWindow" },
        answers[`8:4 ${options.encoder}`]?.arrayBytes["adpcm.h"] ?? answers["8:4 standard"].arrayBytes["adpcm.h"],
        answers[`8:2 ${options.encoder}`]?.arrayBytes["adpcm.h"] ?? answers["8:2 standard"].arrayBytes["adpcm.h"],
      );
    }
  }
}

function showPreview(answer, recording) {
  const columns = $("lanes").width;
  const previous = state.preview;
  const view = new View(answer.input.length, columns);
  if (previous && previous.view.length === view.length) {
    view.perColumn = previous.view.perColumn;
    view.start = previous.view.start;
  }
  state.preview = {
    input: answer.input,
    decoded: answer.decoded,
    difference: difference(answer.input, answer.decoded),
    view,
    selection: previous?.view.length === view.length ? previous.selection : null,
  };
  $("clip-facts").textContent = T(
    "%1 个采样, %2 s",
    { context: "PreviewWindow" },
    answer.input.length,
    (answer.input.length / kPlaybackRate).toFixed(3),
  );
  const warnings = $("array-warnings");
  warnings.replaceChildren(
    ...[...answer.warnings, ...answer.arrayWarnings].map((text) => {
      const item = document.createElement("li");
      item.textContent = text;
      return item;
    }),
  );
  if (recording.decoded) {
    $("conversion-note").textContent = conversionNote(recording);
  }
  showSelection();
  drawLanes();
}

async function showSelection() {
  const preview = state.preview;
  if (!preview?.selection) {
    $("selection").textContent = "";
    return;
  }
  const [from, to] = preview.selection;
  const db = await velbrin.signalToNoise(preview.input.subarray(from, to), preview.decoded.subarray(from, to));
  $("selection").textContent = T(
    "选区 %1 s – %2 s (%3 个采样), 信噪比 %4",
    { context: "PreviewWindow" },
    (from / kPlaybackRate).toFixed(3),
    (to / kPlaybackRate).toFixed(3),
    to - from,
    decibels(db, T("无误差", { context: "PreviewWindow" })),
  );
}

function watchCanvas() {
  const canvas = $("lanes");
  const columnAt = (event) => (event.offsetX * canvas.width) / canvas.clientWidth;
  let dragFrom = null;
  canvas.addEventListener("pointerdown", (event) => {
    if (state.preview) {
      dragFrom = state.preview.view.sampleAt(columnAt(event));
      canvas.setPointerCapture(event.pointerId);
    }
  });
  canvas.addEventListener("pointermove", (event) => {
    if (dragFrom === null) {
      return;
    }
    const at = state.preview.view.sampleAt(columnAt(event));
    state.preview.selection = at === dragFrom ? null : [Math.min(at, dragFrom), Math.max(at, dragFrom)];
    drawLanes();
  });
  canvas.addEventListener("pointerup", () => {
    dragFrom = null;
    showSelection();
  });
  canvas.addEventListener("wheel", (event) => {
    if (state.preview) {
      event.preventDefault();
      state.preview.view.zoom(event.deltaY > 0 ? 1.25 : 0.8, columnAt(event));
      drawLanes();
    }
  });
  $("scroll").addEventListener("input", () => {
    if (state.preview) {
      state.preview.view.scrollTo(Number($("scroll").value));
      drawLanes();
    }
  });
  for (const [id, factor] of [["zoom-in", 0.5], ["zoom-out", 2]]) {
    $(id).addEventListener("click", () => {
      state.preview?.view.zoom(factor);
      drawLanes();
    });
  }
}

// ---- listening ----

let audioContext = null;

function stopPlaying() {
  state.playing?.source.stop();
  state.playing = null;
  drawLanes();
}

// A/B listening: the recording or what a player decodes, at 8000 samples/s, from the selection
// when there is one.
function play(which) {
  const preview = state.preview;
  if (!preview) {
    return;
  }
  stopPlaying();
  audioContext ??= new AudioContext();
  const [from, to] = preview.selection ?? [0, preview.input.length];
  const samples = (which === "input" ? preview.input : preview.decoded).subarray(from, to);
  if (samples.length === 0) {
    return;
  }
  const buffer = audioContext.createBuffer(1, samples.length, kPlaybackRate);
  const channel = buffer.getChannelData(0);
  for (let i = 0; i < samples.length; ++i) {
    channel[i] = (samples[i] - 128) / 128;
  }
  const source = audioContext.createBufferSource();
  source.buffer = buffer;
  source.connect(audioContext.destination);
  const startedAt = audioContext.currentTime;
  const playing = {
    which,
    source,
    position: () => from + (audioContext.currentTime - startedAt) * kPlaybackRate,
  };
  source.onended = () => {
    if (state.playing === playing) {
      state.playing = null;
      document.body.dataset.playing = "";
      drawLanes();
    }
  };
  state.playing = playing;
  document.body.dataset.playing = which;
  source.start();
  const frame = () => {
    if (state.playing === playing) {
      drawLanes();
      requestAnimationFrame(frame);
    }
  };
  requestAnimationFrame(frame);
}

// ---- wiring ----

function watchControls() {
  $("open").addEventListener("change", async (event) => {
    await openFiles(event.target.files);
    event.target.value = ""; // so that opening the same file again counts as a change
  });
  $("clip").addEventListener("change", (event) => selectClip(Number(event.target.value)));
  $("language").addEventListener("change", (event) => chooseLanguage(event.target.value));
  $("encode").addEventListener("click", encode);
  $("make-bank").addEventListener("click", makeBank);
  $("download-zip").addEventListener("click", downloadZip);
  $("play-input").addEventListener("click", () => play("input"));
  $("play-decoded").addEventListener("click", () => play("decoded"));
  $("stop").addEventListener("click", stopPlaying);
  for (const element of document.querySelectorAll("#settings input")) {
    element.addEventListener("change", updatePreview);
  }
  document.addEventListener("keydown", (event) => {
    if (event.target instanceof HTMLInputElement) {
      return;
    }
    const keys = { a: () => play("input"), b: () => play("decoded"), " ": () => (state.playing ? stopPlaying() : play("decoded")) };
    keys[event.key.toLowerCase()]?.();
  });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    openFiles(event.dataTransfer.files);
  });
}

await buildOutputs();
await velbrin.useLanguage(language);
showTexts();
watchControls();
watchCanvas();
document.body.dataset.ready = "true";
// When the page answers: the module loaded, the controls live (bench/web_bench.py reads it).
performance.mark("velbrin-interactive");
