#include "codec/ConversionRun.h"

namespace velbrin {

ConversionRun& SharedRun() {
  static ConversionRun run;
  return run;
}

CodeArray& SharedCodes() {
  static CodeArray codes{};
  return codes;
}

}  // namespace velbrin
