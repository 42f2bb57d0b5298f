import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import {
  fill,
  languageOf,
  makeCatalogues,
  parsePo,
  parseTs,
  translator,
} from "../../web/page/catalogue.js";

const source = (path) => readFileSync(new URL(`../../${path}`, import.meta.url), "utf8");

const projectCatalogues = () =>
  makeCatalogues({
    englishPo: source("po/en.po"),
    chinesePo: source("po/zh_CN.po"),
    dialogTs: source("app/translations/velbrin_en.ts"),
  });

test("a .po file gives its entries, the header and untranslated ones left out", () => {
  const entries = parsePo(
    [
      'msgid ""',
      'msgstr ""',
      '"Language: en\\n"',
      "",
      "# a comment",
      'msgid "创建文件失败!\\n"',
      'msgstr "Failed to create the file!\\n"',
      "",
      'msgid "录音"',
      'msgstr ""',
      "",
      'msgid "a \\"quoted\\" "',
      '"continued"',
      'msgstr "引用"',
    ].join("\n"),
  );
  assert.deepEqual([...entries], [
    ["创建文件失败!\n", "Failed to create the file!\n"],
    ['a "quoted" continued', "引用"],
  ]);
});

test("a .ts file's texts are found by context first, then by their source alone", () => {
  const ts = `<TS><context><name>FileChooser</name>
    <message><source>打开</source><translation>Open recording</translation></message></context>
    <context><name>MainDialog</name>
    <message><source>打开</source><translation>Open</translation></message>
    <message><source>A &amp; B</source><translation type="unfinished"></translation></message>
    </context></TS>`;
  const T = translator({ english: Object.fromEntries(parseTs(ts)), chinese: {} }, "en");
  assert.equal(T("打开", { context: "MainDialog" }), "Open");
  assert.equal(T("打开"), "Open recording");
  assert.equal(T("A & B", { context: "MainDialog" }), "A & B");
});

test("placeholders of both kinds are filled, and a missing value leaves its mark", () => {
  const cases = [
    ["%1 个采样, %2 s", [5, "0.001"], "5 个采样, 0.001 s"],
    ["{0}: {1}", ["a", "b"], "a: b"],
    ["{1} before {0}", ["x", "y"], "y before x"],
    ["%1 and %2", ["only"], "only and %2"],
  ];
  for (const [text, values, expected] of cases) {
    assert.equal(fill(text, values), expected, text);
  }
});

test("the language is the first Chinese or English one the browser lists", () => {
  const cases = [
    [["zh-CN", "en"], "zh_CN"],
    [["de-DE", "zh-TW"], "zh_CN"],
    [["en-GB", "zh"], "en"],
    [["fr"], "en"],
    [[], "en"],
    [undefined, "en"],
  ];
  for (const [languages, expected] of cases) {
    assert.equal(languageOf(languages), expected, String(languages));
  }
});

// The texts the page shows: its data-text attributes and the literals it passes to T().
function pageTexts() {
  const html = source("web/page/index.html");
  const scripts = ["main.js", "velbrin-api.js", "source-words.js"].map((name) => source(`web/page/${name}`)).join("\n");
  const texts = [...html.matchAll(/data-text="([^"]*)"/g)].map((match) => match[1]);
  texts.push(...[...scripts.matchAll(/\b(?:T|pageText)\(\s*"([^"]*)"/g)].map((match) => match[1]));
  return texts.map((text) => text.replace(/&amp;/g, "&"));
}

test("every text of the page has its English in the project's catalogues", () => {
  const T = translator(projectCatalogues(), "en");
  const texts = pageTexts();
  assert.ok(texts.length > 20, "the page's texts were found");
  for (const text of texts) {
    const english = T(text, { context: "MainDialog" });
    assert.ok(/^[\x20-\x7e\n–±]*$/.test(english), `${text} -> ${english}`);
  }
});
