// describeSource's text (source-format.js, in the command line's English) in the page's language
// for its note: the depth and the channels are words, the rest (the codec's name, the rate in Hz)
// reads the same in either.
const kSourceWords = [
  [new RegExp("(\\d+)-bit float", "g"), (bits, pageText) => pageText("{0} 位浮点", bits)],
  [new RegExp("(\\d+)-bit", "g"), (bits, pageText) => pageText("{0} 位", bits)],
  [new RegExp("\\b1 channel\\b", "g"), (count, pageText) => pageText("1 个声道")],
  [new RegExp("(\\d+) channels", "g"), (count, pageText) => pageText("{0} 个声道", count)],
];

export function localizedSource(text, pageText) {
  return kSourceWords.reduce(
    (shown, [pattern, words]) => shown.replace(pattern, (all, value) => words(value, pageText)),
    text,
  );
}
