// The core runs here, off the page's thread: the optimal search takes seconds on a long clip and
// the page keeps drawing meanwhile. One module, loaded once; requests are answered in order.
import createVelbrinModule from "./velbrin-module.js";

// Chinese, the core's own language, until the page chooses; the choice also sets the C library's
// locale, UTF-8, in which the outputs are named.
const modulePromise = createVelbrinModule().then((module) => {
  module.useLanguage("zh_CN");
  return module;
});

// The byte arrays of an answer move to the page instead of being copied.
function transferables(value, found = []) {
  if (value instanceof Uint8Array) {
    found.push(value.buffer);
  } else if (Array.isArray(value)) {
    value.forEach((item) => transferables(item, found));
  } else if (value && typeof value === "object") {
    Object.values(value).forEach((item) => transferables(item, found));
  }
  return found;
}

self.onmessage = async ({ data: { id, method, argument } }) => {
  try {
    const module = await modulePromise;
    const result = argument === undefined ? module[method]() : module[method](argument);
    self.postMessage({ id, result }, transferables(result));
  } catch (error) {
    self.postMessage({ id, error: String(error?.message ?? error) });
  }
};
