// The outputs leave as files the browser saves: each on its own, or all in one zip.
import { zipSync } from "./fflate.js";

export function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes]));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  // The browser reads the blob after the click returns; it is let go once that is surely done.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// One archive of the files, stored as their headers' date says, so that a fixed date gives the
// same archive again.
export function zipOf(files, date) {
  const entries = {};
  for (const [name, bytes] of Object.entries(files)) {
    entries[name] = [bytes, { mtime: date }];
  }
  return zipSync(entries, { level: 6 });
}
