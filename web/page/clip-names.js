// The names a clip goes by in C: its arrays are `adpcm_NAME`, `pcm_NAME`..., and a bank's
// enumerator is `BANK_NAME`, so a name is usable when it is ASCII letters, digits and '_' with at
// least one letter or digit (the bank needs one to name the clip).

const kUsable = /^[A-Za-z0-9_]*[A-Za-z0-9][A-Za-z0-9_]*$/;

export function isUsableName(name) {
  return kUsable.test(name);
}

// The file's title: its name without the last extension, as the command line takes it.
export function titleOf(fileName) {
  return fileName.replace(/\.[^.]*$/, "");
}

// The name to offer for a title that is not usable as it is: each run of other characters
// becomes one '_'; a title with no ASCII letter or digit at all (门铃) becomes `clip_N`, N its
// place in the list from 1. A usable title gets no suggestion.
export function suggestedName(title, place) {
  if (isUsableName(title)) {
    return null;
  }
  const cleaned = title.replace(/[^A-Za-z0-9_]+/g, "_").replace(/^_+|_+$/g, "");
  return isUsableName(cleaned) ? cleaned : `clip_${place}`;
}
