// The part of fflate the page uses (downloads.js), which the build bundles into fflate.js.
export { zipSync } from "fflate";
