// The page's controls: the dialog's settings, the preview and the downloads, all through the same
// API a script gets as window.velbrin.
import { languageOf, translator } from "./catalogue.js";
import { isUsableName, suggestedName, titleOf } from "./clip-names.js";
import { download, zipOf } from "./downloads.js";
import { localizedSource } from "./source-words.js";
import { createVelbrin } from "./velbrin-api.js";
import { columnExtremes, decibels, difference, selectionAfterKey, View } from "./waveform.js";

const kPlaybackRate = 8000;
const kLanguageKey = "velbrin.language";
const $ = (id) => document.getElementById(id);

const catalogues = await (await fetch("catalogues.json")).json();
let language =
  new URLSearchParams(location.search).get("lang") ??
  storedLanguage() ??
  languageOf(navigator.languages);
let T = translator(catalogues, language);
// The page's own texts (po/en.po), marked for the catalogue's check; the others are the dialog's.
const pageText = (key, ...values) => T(key, ...values);
const previewText = (key, ...values) => T(key, { context: "PreviewWindow" }, ...values);
const velbrin = createVelbrin({ texts: (...args) => T(...args) });
window.velbrin = velbrin;

// As the dialog names the release, major and minor.
const version = await velbrin.version();

const state = {
  clips: [], // {id, fileName, bytes, name, recording?, facts?, error?}
  nextClipId: 1,
  current: null, // the clip shown and encoded
  result: null, // the last outputs: {kind, key, files, zipName, message, textEncoding}
  shownFile: null,
  preview: null, // {input, decoded, difference, view, selection, cursor, anchor}
  previewGeneration: 0,
  playing: null,
};

function storedLanguage() {
  try {
    return localStorage.getItem(kLanguageKey);
  } catch {
    return null; // storage refused (a private window's policy): the browser's languages decide
  }
}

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
  $("lanes").setAttribute("aria-label", pageText("波形: 原声, 解码结果与差值"));
}

async function chooseLanguage(chosen) {
  language = chosen;
  try {
    localStorage.setItem(kLanguageKey, chosen);
  } catch {
    // not remembered, but the page still changes
  }
  T = translator(catalogues, language);
  await velbrin.useLanguage(language);
  showTexts();
  showClips();
  showMessage("");
  showResult();
  updatePreview();
}

// ---- messages ----

// One status line: busy, done, stale or error (the class styles it; a screen reader hears it
// through the live region around it).
function showMessage(text, { kind = "done", note = "" } = {}) {
  $("message").textContent = text;
  $("message").className = text ? kind : "";
  $("conversion-note").textContent = note;
}

function conversionNote(recording) {
  return recording?.decoded
    ? pageText("转换由浏览器完成: {0}", localizedSource(recording.decoded.source, pageText))
    : "";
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

// Each list of choices (a <select> with its option's key as data-option) offers the values of
// the options table: the page's labelled ones it knows, each other by its name; an empty value
// leaves the option to the program's default.
async function buildChoices() {
  for (const row of await velbrin.options()) {
    const select = document.querySelector(`select[data-option="${row.key}"]`);
    if (!select || row.value !== "choice") {
      continue;
    }
    for (const option of [...select.options]) {
      if (option.value && !row.choices.includes(option.value)) {
        option.remove();
      }
    }
    for (const name of row.choices) {
      if (![...select.options].some((option) => option.value === name)) {
        select.append(new Option(name, name));
      }
    }
  }
}

// What every control of an option (data-option, its row's key) asks for: a box its tick, a list
// its value, none where the list leaves it to the default.
function optionSettings() {
  const values = {};
  for (const control of document.querySelectorAll("#settings [data-option]")) {
    if (control.type === "checkbox") {
      values[control.dataset.option] = control.checked;
    } else if (control.value) {
      values[control.dataset.option] = control.value;
    }
  }
  return values;
}

function chosen(name) {
  return document.querySelector(`input[name=${name}]:checked`).value;
}

// The headers' date: undefined for now, the seconds of the fixed time in UTC (as
// SOURCE_DATE_EPOCH gives it), or null when fixed is chosen but no time is given.
function dateSetting() {
  if (chosen("date") !== "fixed") {
    return undefined;
  }
  const value = $("fixed-date").value;
  return value ? Math.floor(Date.parse(`${value}:00Z`) / 1000) : null;
}

// The storage keyword only when one is chosen (optionSettings): without it a clip's arrays are
// `flash` and a bank uses the decoder's macros, as on the command line.
function settings() {
  return {
    ...optionSettings(),
    ratio: chosen("ratio"),
    encoder: chosen("encoder"),
    outputs: [...document.querySelectorAll("#outputs input:checked")].map((box) => box.value),
    textEncoding: $("utf8").checked ? "utf-8" : "gbk",
    date: dateSetting(),
  };
}

function bankSettings() {
  const options = settings();
  const budget = $("flash-budget").value;
  return {
    name: $("bank-name").value,
    // A budget chooses each clip's ratio, and far data has its own reads, as on the command line.
    ratio: budget === "" ? options.ratio : undefined,
    debug: options.debug,
    encoder: options.encoder,
    filter: options.filter,
    flashBudget: budget === "" ? undefined : Number(budget),
    far: $("far").checked,
    storage: $("far").checked ? undefined : options.storage,
    trim: options.trim,
    normalize: options.normalize,
    date: options.date,
  };
}

// Refuses a fixed date left empty, rather than writing the current time under "fixed".
function checkDate() {
  const missing = dateSetting() === null;
  $("fixed-date").setAttribute("aria-invalid", String(missing));
  if (missing) {
    showMessage(pageText("请填写固定日期, 或选择现在"), { kind: "error" });
    $("fixed-date").focus();
  }
  return !missing;
}

function watchDate() {
  for (const radio of document.querySelectorAll("input[name=date]")) {
    radio.addEventListener("change", () => {
      const fixed = chosen("date") === "fixed";
      $("fixed-date").disabled = !fixed;
      $("fixed-date").required = fixed;
      if (!fixed) {
        $("fixed-date").setAttribute("aria-invalid", "false");
      }
    });
  }
}

// ---- recordings ----

async function openFiles(fileList) {
  const added = [];
  for (const file of fileList) {
    try {
      await velbrin.checkSize(file.size);
    } catch (error) {
      showMessage(`${file.name}: ${error.message}`, { kind: "error" });
      continue;
    }
    const clip = {
      id: state.nextClipId++,
      fileName: file.name,
      bytes: new Uint8Array(await file.arrayBuffer()),
      name: titleOf(file.name),
    };
    added.push(clip);
  }
  if (added.length === 0) {
    return;
  }
  state.clips.push(...added);
  selectClip(added[0]);
  // The first is checked by its preview, which is under way; a second coding would only delay it.
  for (const clip of added.slice(1)) {
    await checkClip(clip);
  }
}

// Reads a clip once and codes it the quick way, so that the list says which clips work before
// any is encoded or put in a bank.
async function checkClip(clip) {
  if (clip.facts || clip.error) {
    return;
  }
  try {
    const recording = await recordingOf(clip);
    const { trim, normalize } = settings();
    const answer = await velbrin.preview(recording, {
      name: clip.name,
      outputs: [],
      trim,
      normalize,
    });
    clip.facts = { samples: answer.input.length };
  } catch (error) {
    clip.error = error.message;
  }
  showClips();
}

async function recordingOf(clip) {
  clip.recording ??= await velbrin.read(clip.bytes, clip.fileName);
  return clip.recording;
}

// Trimming or normalizing changes what each clip is (an 8.3 s recording may fit once trimmed):
// every clip is checked again.
async function recheckClips() {
  for (const clip of state.clips) {
    delete clip.facts;
    delete clip.error;
  }
  showClips();
  for (const clip of [...state.clips]) {
    await checkClip(clip);
  }
}

function selectClip(clip) {
  state.current = clip;
  showClips();
  refreshResult();
  updatePreview();
}

function removeClip(clip) {
  const at = state.clips.indexOf(clip);
  state.clips.splice(at, 1);
  if (state.current === clip) {
    state.current = state.clips[Math.min(at, state.clips.length - 1)] ?? null;
    updatePreview();
  }
  showClips();
  refreshResult();
  (document.querySelector("#clips .clip-remove") ?? $("open")).focus();
}

function clearClips() {
  state.clips = [];
  state.current = null;
  updatePreview();
  showClips();
  refreshResult();
  $("open").focus();
}

function clipState(clip) {
  if (clip.error) {
    return clip.error;
  }
  if (!clip.facts) {
    return "…";
  }
  return previewText(
    "%1 个采样, %2 s",
    clip.facts.samples,
    (clip.facts.samples / kPlaybackRate).toFixed(2),
  );
}

function button(text, className, onClick) {
  const element = document.createElement("button");
  element.type = "button";
  element.className = className;
  element.textContent = text;
  element.addEventListener("click", onClick);
  return element;
}

function nameCell(clip, place) {
  const cell = document.createElement("td");
  const field = document.createElement("input");
  field.type = "text";
  field.className = "clip-name";
  field.spellcheck = false;
  field.value = clip.name;
  field.setAttribute("aria-label", pageText("{0} 的 C 名字", clip.fileName));
  field.addEventListener("input", () => {
    clip.name = field.value;
    showSuggestion(cell, clip, place);
    refreshResult();
  });
  field.addEventListener("change", () => clip === state.current && updatePreview());
  cell.append(field);
  showSuggestion(cell, clip, place);
  return cell;
}

// A name the headers cannot carry as it is gets the corrected one offered beside it.
function showSuggestion(cell, clip, place) {
  cell.querySelector(".suggestion")?.remove();
  const suggestion = suggestedName(clip.name, place);
  if (suggestion === null) {
    cell.querySelector(".clip-name").removeAttribute("aria-invalid");
    return;
  }
  const line = document.createElement("p");
  line.className = "suggestion";
  line.id = `suggestion-${clip.id}`;
  const use = button(suggestion, "use-suggestion", () => {
    clip.name = suggestion;
    showClips();
    refreshResult();
    if (clip === state.current) {
      updatePreview();
    }
    document.querySelector(`#clip-${clip.id} .clip-name`)?.focus();
  });
  use.setAttribute("aria-label", pageText("改用 {0}", suggestion));
  line.append(pageText("不是 C 名字, 数组无法编译; 建议: "), use);
  cell.append(line);
  const field = cell.querySelector(".clip-name");
  field.setAttribute("aria-invalid", "true");
  field.setAttribute("aria-describedby", line.id);
}

function clipRow(clip, place) {
  const row = document.createElement("tr");
  row.id = `clip-${clip.id}`;
  row.classList.toggle("current", clip === state.current);
  row.classList.toggle("failed", Boolean(clip.error));
  const choose = button(clip.fileName, "clip-choose", () => selectClip(clip));
  choose.setAttribute("aria-pressed", String(clip === state.current));
  const title = document.createElement("td");
  title.append(choose);
  const status = document.createElement("td");
  status.className = "clip-state";
  status.textContent = clipState(clip);
  const remove = button("×", "clip-remove", () => removeClip(clip));
  remove.setAttribute("aria-label", pageText("移除 {0}", clip.fileName));
  const actions = document.createElement("td");
  actions.append(remove);
  row.append(title, nameCell(clip, place), status, actions);
  return row;
}

function showClips() {
  const focused = document.activeElement?.closest("#clips tr")?.id;
  const focusedClass = document.activeElement?.className;
  $("clips").tBodies[0].replaceChildren(...state.clips.map((clip, i) => clipRow(clip, i + 1)));
  $("clip-list").hidden = state.clips.length === 0;
  if (focused && focusedClass) {
    document.querySelector(`#${focused} .${focusedClass.split(" ")[0]}`)?.focus();
  }
}

// ---- outputs ----

// What the outputs on screen were made from: when it no longer matches the settings, they are
// out of date and cannot be downloaded.
function runKey(kind) {
  if (kind === "bank") {
    const clips = usableClips().map((clip) => [clip.id, clip.name]);
    return JSON.stringify({ ...bankSettings(), clips });
  }
  const clip = state.current;
  return JSON.stringify({ ...settings(), clip: clip?.id, name: clip?.name });
}

function isStale() {
  return state.result !== null && runKey(state.result.kind) !== state.result.key;
}

function textOf(name, bytes, textEncoding) {
  if (!/\.(h|c|m)$/.test(name)) {
    return null;
  }
  return new TextDecoder(textEncoding === "utf-8" ? "utf-8" : "gbk").decode(bytes);
}

function fileItem(name, bytes, stale) {
  const item = document.createElement("li");
  const save = button(name, "download", () => download(name, bytes));
  save.disabled = stale;
  item.append(save);
  const size = document.createElement("span");
  size.className = "size";
  size.textContent = `${bytes.length} B`;
  item.append(size);
  if (textOf(name, bytes, state.result.textEncoding) !== null) {
    const show = button(pageText("查看"), "show", () => showFile(name));
    show.setAttribute("aria-pressed", String(state.shownFile === name));
    show.setAttribute("aria-label", pageText("查看 {0}", name));
    item.append(show);
  }
  return item;
}

function showFile(name) {
  state.shownFile = name;
  showResult();
}

// The last outputs, their buttons and the text of the file shown, live or marked out of date.
function showResult() {
  const result = state.result;
  const files = result?.files ?? {};
  const stale = isStale();
  $("files").replaceChildren(
    ...Object.entries(files).map(([name, bytes]) => fileItem(name, bytes, stale)),
  );
  $("download-zip").disabled = stale || Object.keys(files).length === 0;
  $("outputs-panel").classList.toggle("stale", stale);
  const shown = files[state.shownFile];
  $("code-view").hidden = !shown;
  if (shown) {
    $("code-name").textContent = state.shownFile;
    $("code").textContent = textOf(state.shownFile, shown, result.textEncoding);
    $("copy").disabled = stale;
  }
  $("bank-table").hidden = result?.kind !== "bank" || stale;
}

function refreshResult() {
  if (!state.result) {
    return;
  }
  const wasStale = $("outputs-panel").classList.contains("stale");
  const stale = isStale();
  if (stale !== wasStale) {
    showResult();
    if (stale) {
      const again = T(state.result.kind === "bank" ? "生成声音库" : "压缩", {
        context: "MainDialog",
      });
      showMessage(pageText("设置已改动, 这些文件已过时; 请再按「{0}」", again), { kind: "stale" });
    } else {
      showMessage(state.result.message, { note: state.result.note });
    }
  }
}

// `key` is runKey's before the run started: a setting changed meanwhile leaves the files stale.
function keepResult(kind, key, files, extra) {
  const firstText = Object.keys(files).find((name) => /\.(h|c)$/.test(name)) ?? null;
  state.result = { kind, key, files, ...extra };
  state.shownFile = firstText;
  showResult();
}

function dropResult() {
  state.result = null;
  state.shownFile = null;
  showResult();
}

async function encode() {
  const clip = state.current;
  if (!clip) {
    showMessage(pageText("请先打开录音"), { kind: "error" });
    $("open").focus();
    return;
  }
  if (!checkDate()) {
    return;
  }
  dropResult();
  showMessage(previewText("正在计算..."), { kind: "busy" });
  const options = settings();
  const key = runKey("clip");
  try {
    const answer = await velbrin.run(clip.bytes, {
      ...options,
      name: clip.name,
      fileName: clip.fileName,
    });
    clip.recording = answer.recording;
    const note = conversionNote(answer.recording);
    keepResult("clip", key, answer.files, {
      zipName: `${clip.name || "velbrin"}.zip`,
      message: answer.message,
      note,
      textEncoding: options.textEncoding,
      date: options.date,
    });
    showMessage(answer.message, { note });
  } catch (error) {
    showMessage(error.message, { kind: "error" });
  }
}

function usableClips() {
  return state.clips.filter((clip) => !clip.error);
}

// The bank takes each clip under its C name, keeping the file's extension for the messages.
function bankClip(clip) {
  const extension = clip.fileName.match(/\.[^.]*$/)?.[0] ?? "";
  return { name: `${clip.name}${extension}`, bytes: clip.bytes };
}

async function makeBank() {
  if (state.clips.length === 0) {
    showMessage(pageText("请先打开录音"), { kind: "error" });
    $("open").focus();
    return;
  }
  if (!checkDate()) {
    return;
  }
  dropResult();
  showMessage(previewText("正在计算..."), { kind: "busy" });
  for (const clip of state.clips) {
    await checkClip(clip);
  }
  const clips = usableClips();
  const leftOut = state.clips
    .filter((clip) => clip.error)
    .map((clip) => pageText("{0}: 打不开, 未放进声音库", clip.fileName));
  if (clips.length === 0) {
    showMessage(leftOut.join("\n"), { kind: "error" });
    return;
  }
  const options = bankSettings();
  const key = runKey("bank");
  try {
    const answer = await velbrin.bankDetailed(clips.map(bankClip), options);
    showBankTable(clips, answer, options.flashBudget);
    const message = [
      pageText(
        "声音库 {0}: {1} 个录音, 共 {2} 字节",
        options.name,
        clips.length,
        answer.totalBytes,
      ),
      ...leftOut,
      ...answer.errors,
    ].join("\n");
    keepResult("bank", key, answer.files, {
      zipName: `${options.name || "sounds"}.zip`,
      message,
      note: "",
      textEncoding: "gbk",
      date: options.date,
    });
    showMessage(message, { kind: leftOut.length > 0 ? "stale" : "done" });
  } catch (error) {
    showMessage([error.message, ...leftOut].join("\n"), { kind: "error" });
  }
}

function cells(tag, texts) {
  const row = document.createElement("tr");
  for (const text of texts) {
    const cell = document.createElement(tag);
    cell.textContent = text;
    row.append(cell);
  }
  return row;
}

function showBankTable(clips, answer, budget) {
  const table = $("bank-table");
  const head = cells("th", [
    pageText("录音"),
    pageText("C 名字"),
    T("压缩比", { context: "MainDialog" }),
    pageText("字节"),
    previewText("信噪比"),
  ]);
  for (const cell of head.children) {
    cell.scope = "col";
  }
  const rows = answer.clips.map((result, i) =>
    cells("td", [
      clips[i].fileName,
      clips[i].name,
      result.ratio,
      String(result.bytes),
      decibels(result.signalToNoiseDb, previewText("无误差")),
    ]),
  );
  const total = cells("td", [pageText("合计"), "", "", String(answer.totalBytes), ""]);
  const footer = [total];
  if (budget !== undefined) {
    const left = budget - answer.totalBytes;
    const row = cells("td", [
      pageText("Flash 预算 (字节)"),
      "",
      "",
      String(budget),
      left >= 0 ? pageText("余 {0} 字节", left) : pageText("超出 {0} 字节", -left),
    ]);
    row.classList.toggle("over", left < 0);
    footer.push(row);
  }
  const caption = document.createElement("caption");
  caption.textContent = pageText("声音库 {0}", bankSettings().name);
  caption.className = "visually-hidden";
  const thead = document.createElement("thead");
  thead.append(head);
  const tbody = document.createElement("tbody");
  tbody.append(...rows);
  const tfoot = document.createElement("tfoot");
  tfoot.append(...footer);
  table.replaceChildren(caption, thead, tbody, tfoot);
}

function downloadZip() {
  const result = state.result;
  if (!result || isStale()) {
    return;
  }
  const date = result.date === undefined ? new Date() : new Date(result.date * 1000);
  download(result.zipName, zipOf(result.files, date));
}

async function copyShownFile() {
  const text = $("code").textContent;
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // No clipboard permission (an insecure origin): the text is selected for the user to copy.
    getSelection().selectAllChildren($("code"));
  }
  $("copy").textContent = pageText("已复制");
  setTimeout(() => ($("copy").textContent = pageText("复制")), 1500);
}

// ---- preview ----

function laneNames(preview) {
  return [
    previewText("原声"),
    pageText("解码结果"),
    previewText("差值 (±%1)", preview.difference.largest),
  ];
}

// The canvas at the screen's own pixels, so that a HiDPI screen draws it sharp; its columns are
// device pixels.
function fitCanvas() {
  const canvas = $("lanes");
  const ratio = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
  const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    const preview = state.preview;
    if (preview) {
      const { start, visible } = preview.view;
      preview.view = new View(preview.view.length, width);
      preview.view.perColumn = Math.min(preview.view.widest, Math.max(1 / 16, visible / width));
      preview.view.scrollTo(start);
    }
  }
  return ratio;
}

function colour(name) {
  return getComputedStyle(document.documentElement).getPropertyValue(name).trim();
}

function drawLane(context, lane, index, laneHeight, view) {
  const top = index * laneHeight;
  const { min, max } = columnExtremes(lane.samples, view.start, view.perColumn, view.columns);
  const y = (value) =>
    top + laneHeight / 2 - ((value - lane.middle) / lane.half) * (laneHeight / 2 - 2);
  context.fillStyle = lane.colour;
  for (let column = 0; column < min.length; ++column) {
    const high = y(max[column]);
    context.fillRect(column, high, 1, Math.max(1, y(min[column]) - high));
  }
}

function verticalLine(context, column, height, style, dashed) {
  context.strokeStyle = style;
  context.setLineDash(dashed ? [4, 4] : []);
  context.beginPath();
  context.moveTo(column + 0.5, 0);
  context.lineTo(column + 0.5, height);
  context.stroke();
  context.setLineDash([]);
}

function drawLanes() {
  const canvas = $("lanes");
  const ratio = fitCanvas();
  const context = canvas.getContext("2d");
  context.clearRect(0, 0, canvas.width, canvas.height);
  const preview = state.preview;
  if (!preview) {
    return;
  }
  const laneHeight = canvas.height / 3;
  const { view } = preview;
  const lanes = [
    { samples: preview.input, middle: 128, half: 128, colour: colour("--lane-input") },
    { samples: preview.decoded, middle: 128, half: 128, colour: colour("--lane-decoded") },
    {
      samples: preview.difference.values,
      middle: 0,
      half: preview.difference.largest,
      colour: colour("--lane-difference"),
    },
  ];
  if (preview.selection) {
    const [from, to] = preview.selection;
    context.fillStyle = colour("--selection");
    const left = view.columnOf(from);
    context.fillRect(left, 0, view.columnOf(to) - left, canvas.height);
  }
  const names = laneNames(preview);
  context.font = `${12 * ratio}px system-ui, sans-serif`;
  lanes.forEach((lane, index) => {
    drawLane(context, lane, index, laneHeight, view);
    context.fillStyle = colour("--ink");
    context.fillText(names[index], 4 * ratio, index * laneHeight + 14 * ratio);
    context.fillStyle = colour("--line");
    context.fillRect(0, Math.round((index + 1) * laneHeight), canvas.width, ratio);
  });
  if (document.activeElement === canvas) {
    verticalLine(context, view.columnOf(preview.cursor), canvas.height, colour("--cursor"), true);
  }
  if (state.playing) {
    verticalLine(
      context,
      view.columnOf(state.playing.position()),
      canvas.height,
      colour("--cursor"),
      false,
    );
  }
  const scroll = $("scroll");
  scroll.max = String(Math.max(0, Math.round(view.length - view.visible)));
  scroll.value = String(Math.round(view.start));
}

function snrCell(answer) {
  return answer ? decibels(answer.signalToNoiseDb, previewText("无误差")) : "…";
}

function showSnrTable(answers) {
  const table = $("snr-table");
  const head = cells("th", [
    previewText("信噪比"),
    previewText("标准编码"),
    previewText("最优编码"),
  ]);
  for (const cell of head.children) {
    cell.scope = "col";
  }
  const rows = ["8:4", "8:2"].map((ratio) => {
    const row = cells("td", [
      snrCell(answers[`${ratio} standard`]),
      snrCell(answers[`${ratio} optimal`]),
    ]);
    const name = document.createElement("th");
    name.scope = "row";
    name.textContent = ratio;
    row.prepend(name);
    return row;
  });
  table.replaceChildren(head, ...rows);
}

function showPreviewEmpty(empty) {
  $("preview").hidden = empty;
  $("preview-empty").hidden = !empty;
}

async function updatePreview() {
  const generation = ++state.previewGeneration;
  const clip = state.current;
  if (!clip) {
    state.preview = null;
    showPreviewEmpty(true);
    return;
  }
  showPreviewEmpty(false);
  const options = { ...settings(), name: clip.name };
  let recording;
  try {
    recording = await recordingOf(clip);
  } catch (error) {
    failPreview(clip, error);
    return;
  }
  const answers = {};
  const chosenKey = `${options.ratio} ${options.encoder}`;
  // The chosen coding first, so the lanes come before the rest of the table.
  const order = [
    chosenKey,
    ...["8:4 standard", "8:2 standard", "8:4 optimal", "8:2 optimal"].filter(
      (key) => key !== chosenKey,
    ),
  ];
  for (const key of order) {
    const [ratio, encoder] = key.split(" ");
    let answer;
    try {
      answer = await velbrin.preview(recording, { ...options, ratio, encoder });
    } catch (error) {
      if (generation === state.previewGeneration) {
        failPreview(clip, error);
      }
      return;
    }
    if (generation !== state.previewGeneration) {
      return; // a newer request replaces this one
    }
    answers[key] = answer;
    if (key === chosenKey) {
      showPreview(answer, recording);
      noteChecked(clip, answer);
    }
    showSnrTable(answers);
    showArrayBytes(answers, options.encoder);
  }
}

// The preview checks its clip as checkClip does, under the same trim and normalize.
function noteChecked(clip, answer) {
  if (!clip.facts || clip.facts.samples !== answer.input.length) {
    clip.facts = { samples: answer.input.length };
    delete clip.error;
    showClips();
  }
}

function failPreview(clip, error) {
  clip.error = error.message;
  state.preview = null;
  showClips();
  drawLanes();
  showPreviewEmpty(true);
  showMessage(error.message, { kind: "error" });
}

function showArrayBytes(answers, encoder) {
  const bytes = (ratio) =>
    (answers[`${ratio} ${encoder}`] ?? answers[`${ratio} standard`])?.arrayBytes["adpcm.h"];
  if (bytes("8:4") !== undefined && bytes("8:2") !== undefined) {
    $("array-bytes").textContent = previewText(
      "adpcm_ 数组: 8:4 %1 字节, 8:2 %2 字节",
      bytes("8:4"),
      bytes("8:2"),
    );
  }
}

function showPreview(answer, recording) {
  const previous = state.preview;
  const same = previous?.view.length === answer.input.length;
  state.preview = {
    input: answer.input,
    decoded: answer.decoded,
    difference: difference(answer.input, answer.decoded),
    view: same ? previous.view : new View(answer.input.length, Math.max(1, $("lanes").width)),
    selection: same ? previous.selection : null,
    cursor: same ? previous.cursor : 0,
    anchor: null,
  };
  $("clip-facts").textContent = previewText(
    "%1 个采样, %2 s",
    answer.input.length,
    (answer.input.length / kPlaybackRate).toFixed(3),
  );
  const clip = state.current;
  const nameWarnings = isUsableName(clip.name)
    ? []
    : [
        pageText(
          "{0}: 不是 C 名字, 数组无法编译; 建议: {1}",
          clip.name,
          suggestedName(clip.name, state.clips.indexOf(clip) + 1),
        ),
      ];
  $("array-warnings").replaceChildren(
    ...[...nameWarnings, ...answer.warnings, ...answer.arrayWarnings].map((text) => {
      const item = document.createElement("li");
      item.textContent = text;
      return item;
    }),
  );
  $("conversion-note").textContent = conversionNote(recording);
  showSelection();
  drawLanes();
}

function describeLanes(selectionText) {
  const preview = state.preview;
  $("lanes-text").textContent = [
    pageText("{0}: 原声, 解码结果与差值", state.current?.fileName ?? ""),
    $("clip-facts").textContent,
    selectionText || pageText("光标 {0} s", (preview.cursor / kPlaybackRate).toFixed(3)),
  ].join(". ");
}

async function showSelection() {
  const preview = state.preview;
  if (!preview?.selection) {
    $("selection").textContent = "";
    describeLanes("");
    return;
  }
  const [from, to] = preview.selection;
  const db = await velbrin.signalToNoise(
    preview.input.subarray(from, to),
    preview.decoded.subarray(from, to),
  );
  const text = previewText(
    "选区 %1 s – %2 s (%3 个采样), 信噪比 %4",
    (from / kPlaybackRate).toFixed(3),
    (to / kPlaybackRate).toFixed(3),
    to - from,
    decibels(db, previewText("无误差")),
  );
  $("selection").textContent = text;
  describeLanes(text);
}

// Where the zoom keeps still: the selection's middle, or the keyboard's cursor.
function zoomCentre(preview) {
  return preview.selection ? (preview.selection[0] + preview.selection[1]) / 2 : preview.cursor;
}

function zoom(factor) {
  const preview = state.preview;
  if (preview) {
    preview.view.zoomAbout(factor, zoomCentre(preview));
    drawLanes();
  }
}

// The lanes' own keys, only while they have the focus: elsewhere Space and letters belong to the
// control that has it.
function laneKey(event) {
  const preview = state.preview;
  if (!preview || event.ctrlKey || event.metaKey || event.altKey) {
    return;
  }
  const actions = {
    a: () => play("input"),
    b: () => play("decoded"),
    " ": () => (state.playing ? stopPlaying() : play("decoded")),
    "+": () => zoom(0.5),
    "=": () => zoom(0.5),
    "-": () => zoom(2),
    Escape: () => {
      Object.assign(preview, { selection: null, anchor: null });
      showSelection();
      drawLanes();
    },
  };
  const action = actions[event.key.length === 1 ? event.key.toLowerCase() : event.key];
  const moved = action ? null : selectionAfterKey(preview, event.key, event.shiftKey, preview.view);
  if (!action && !moved) {
    return;
  }
  event.preventDefault();
  if (action) {
    action();
    return;
  }
  Object.assign(preview, moved);
  preview.view.reveal(preview.cursor);
  drawLanes();
  showSelection();
}

function watchCanvas() {
  const canvas = $("lanes");
  const columnAt = (event) => (event.offsetX * canvas.width) / canvas.clientWidth;
  let dragFrom = null;
  canvas.addEventListener("pointerdown", (event) => {
    if (state.preview) {
      dragFrom = state.preview.view.sampleAt(columnAt(event));
      state.preview.cursor = dragFrom;
      canvas.setPointerCapture(event.pointerId);
    }
  });
  canvas.addEventListener("pointermove", (event) => {
    if (dragFrom === null) {
      return;
    }
    const at = state.preview.view.sampleAt(columnAt(event));
    state.preview.selection =
      at === dragFrom ? null : [Math.min(at, dragFrom), Math.max(at, dragFrom)];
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
  canvas.addEventListener("keydown", laneKey);
  canvas.addEventListener("focus", drawLanes);
  canvas.addEventListener("blur", drawLanes);
  $("scroll").addEventListener("input", () => {
    if (state.preview) {
      state.preview.view.scrollTo(Number($("scroll").value));
      drawLanes();
    }
  });
  $("zoom-in").addEventListener("click", () => zoom(0.5));
  $("zoom-out").addEventListener("click", () => zoom(2));
  new ResizeObserver(() => drawLanes()).observe(canvas);
}

// ---- listening ----

let audioContext = null;

function stopPlaying() {
  state.playing?.source.stop();
  state.playing = null;
  document.body.dataset.playing = "";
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

function watchDrops() {
  const zone = $("drop");
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    zone.classList.add("dragging");
  });
  document.addEventListener("dragleave", (event) => {
    if (!event.relatedTarget) {
      zone.classList.remove("dragging");
    }
  });
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    zone.classList.remove("dragging");
    openFiles(event.dataTransfer.files);
  });
}

function watchControls() {
  $("open").addEventListener("change", async (event) => {
    await openFiles(event.target.files);
    event.target.value = ""; // so that opening the same file again counts as a change
  });
  $("clear-clips").addEventListener("click", clearClips);
  $("language").addEventListener("change", (event) => chooseLanguage(event.target.value));
  $("encode").addEventListener("click", encode);
  $("make-bank").addEventListener("click", makeBank);
  $("download-zip").addEventListener("click", downloadZip);
  $("copy").addEventListener("click", copyShownFile);
  $("play-input").addEventListener("click", () => play("input"));
  $("play-decoded").addEventListener("click", () => play("decoded"));
  $("stop").addEventListener("click", stopPlaying);
  for (const element of document.querySelectorAll("#settings input, #settings select")) {
    element.addEventListener("change", updatePreview);
  }
  for (const box of [$("trim"), $("normalize")]) {
    box.addEventListener("change", recheckClips);
  }
  // Every change of a setting, as it is typed: the outputs on screen go out of date at once.
  for (const element of document.querySelectorAll(
    "#settings input, #settings select, #bank input",
  )) {
    element.addEventListener("input", refreshResult);
    element.addEventListener("change", refreshResult);
  }
  watchDate();
  watchDrops();
}

// The Arduino library is offered when the build put its zip beside the page (a native build's).
async function offerArduinoLibrary() {
  try {
    const answer = await fetch($("arduino-library").getAttribute("href"), { method: "HEAD" });
    $("arduino").hidden = !answer.ok;
  } catch {
    $("arduino").hidden = true;
  }
}

await buildOutputs();
await buildChoices();
await velbrin.useLanguage(language);
showTexts();
watchControls();
watchCanvas();
showPreviewEmpty(true);
offerArduinoLibrary();
document.body.dataset.ready = "true";
// When the page answers: the module loaded, the controls live (bench/web_bench.py reads it).
performance.mark("velbrin-interactive");
