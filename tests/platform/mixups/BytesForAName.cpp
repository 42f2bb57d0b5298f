// A name's bytes without their encoding.
#include "export/WriteHeaderFile.h"

void Untyped() {
  const std::string name = "adpcm_x";
  velbrin::FormatHeaderFile({}, name, {}, {});
}
