// Builds the page's catalogues.json from the project's catalogues:
// make-catalogues.mjs OUTPUT en.po zh_CN.po velbrin_en.ts
import { readFileSync, writeFileSync } from "node:fs";

import { makeCatalogues } from "../page/catalogue.js";

const [output, englishPo, chinesePo, dialogTs] = process.argv.slice(2);
const catalogues = makeCatalogues({
  englishPo: readFileSync(englishPo, "utf8"),
  chinesePo: readFileSync(chinesePo, "utf8"),
  dialogTs: readFileSync(dialogTs, "utf8"),
});
writeFileSync(output, JSON.stringify(catalogues));
