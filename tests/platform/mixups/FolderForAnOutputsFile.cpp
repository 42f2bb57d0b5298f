// A folder where the output's file, worked out once for the run, is expected.
#include "export/WriteHeaderFile.h"

void Folder() {
  const velbrin::platform::FileText name = velbrin::platform::FileText::Utf8("adpcm_x");
  velbrin::WriteHeaderFile({}, name, {}, {}, std::filesystem::path("out"));
}
