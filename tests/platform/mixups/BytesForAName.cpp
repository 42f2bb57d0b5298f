// A name's bytes without their encoding.
#include "export/WriteHeaderFile.h"

void Untyped(velbrin::platform::MessageSink& sink) {
  const std::string name = "adpcm_x";
  velbrin::WriteHeaderFile({}, name, {}, {}, velbrin::platform::OutputTarget::Of("out", {}, ".h"),
                           sink);
}
