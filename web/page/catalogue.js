// The page's texts in two languages, from the catalogues the desktop and the command line use:
// the gettext catalogues (po/) and the dialog's Qt translations (app/translations/). The build
// turns them into one JSON file (tools/make-catalogues.mjs); nothing here is a third copy.

const kContextSeparator = "\u0004";

function unquote(text) {
  return JSON.parse(text.replace(/\\([^nt"\\])/g, "$1").replace(/\t/g, "\\t"));
}

// A .po file's msgid → msgstr pairs, the header (empty msgid) and untranslated entries left out.
export function parsePo(text) {
  const entries = new Map();
  let key = null;
  let value = null;
  let field = null;
  const finish = () => {
    if (key && value) {
      entries.set(key, value);
    }
    key = value = field = null;
  };
  for (const raw of text.split("\n")) {
    const line = raw.trim();
    if (line.startsWith("msgid ")) {
      finish();
      key = unquote(line.slice(6));
      field = "key";
    } else if (line.startsWith("msgstr ")) {
      value = unquote(line.slice(7));
      field = "value";
    } else if (line.startsWith('"') && field === "key") {
      key += unquote(line);
    } else if (line.startsWith('"') && field === "value") {
      value += unquote(line);
    } else if (line === "" || line.startsWith("#")) {
      finish();
    }
  }
  finish();
  return entries;
}

const kEntities = { "&lt;": "<", "&gt;": ">", "&amp;": "&", "&quot;": '"', "&apos;": "'" };

function unescapeXml(text) {
  return text.replace(/&(lt|gt|amp|quot|apos);/g, (entity) => kEntities[entity]);
}

// A Qt .ts file's source → translation pairs, each under "context\u0004source" and, for the
// first context that has it, under the source alone.
export function parseTs(text) {
  const entries = new Map();
  const contexts = text.matchAll(/<context>\s*<name>([^<]*)<\/name>([\s\S]*?)<\/context>/g);
  for (const [, context, body] of contexts) {
    for (const [, source, translation] of body.matchAll(
      /<source>([\s\S]*?)<\/source>\s*<translation(?: type="[^"]*")?>([\s\S]*?)<\/translation>/g,
    )) {
      if (translation === "") {
        continue;
      }
      const key = unescapeXml(source);
      const value = unescapeXml(translation);
      entries.set(`${unescapeXml(context)}${kContextSeparator}${key}`, value);
      if (!entries.has(key)) {
        entries.set(key, value);
      }
    }
  }
  return entries;
}

// The JSON the page loads: `english` takes the Chinese texts (the core's, the dialog's, the
// page's) to English, `chinese` the command line's English texts to Chinese.
export function makeCatalogues({ englishPo, chinesePo, dialogTs }) {
  const english = Object.fromEntries([...parseTs(dialogTs), ...parsePo(englishPo)]);
  const chinese = Object.fromEntries(parsePo(chinesePo));
  return { english, chinese };
}

// Placeholders are Qt's (%1, %2) or the core's ({0}, {1}).
export function fill(text, values) {
  return text
    .replace(/%(\d)/g, (all, n) => (values[n - 1] !== undefined ? String(values[n - 1]) : all))
    .replace(/\{(\d+)\}/g, (all, n) => (values[n] !== undefined ? String(values[n]) : all));
}

// The text function of one language: T(key, ...values), or T(key, {context}, ...values) for a
// dialog text whose translation depends on its window. A key without a translation stays as
// it is, as gettext leaves it.
export function translator(catalogues, language) {
  const table = language === "en" ? catalogues.english : catalogues.chinese;
  return (key, ...values) => {
    let context = null;
    if (values.length > 0 && typeof values[0] === "object" && values[0] !== null) {
      context = values.shift().context;
    }
    const inContext = context ? table[`${context}${kContextSeparator}${key}`] : undefined;
    return fill(inContext ?? table[key] ?? key, values);
  };
}

// The page's language from the browser's list: the first that is Chinese or English, English
// when none is.
export function languageOf(browserLanguages) {
  for (const language of browserLanguages ?? []) {
    if (language.toLowerCase().startsWith("zh")) {
      return "zh_CN";
    }
    if (language.toLowerCase().startsWith("en")) {
      return "en";
    }
  }
  return "en";
}
