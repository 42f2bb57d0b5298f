// Each mix-up beside this file is refused; written the typed way, the same code compiles.
#include "export/WriteHeaderFile.h"
#include "platform/ComposeMessage.h"
#include "platform/DiskOutputStore.h"
#include "platform/MessageSink.h"

void Typed(velbrin::platform::MessageSink& sink) {
  const velbrin::platform::FileText name = velbrin::platform::FileText::Utf8("adpcm_x");
  const auto target = velbrin::platform::OutputTarget::Of("out", name, ".h");
  velbrin::platform::DiskOutputStore().Put(target, velbrin::FormatHeaderFile({}, name, {}, {}));
  const velbrin::platform::Message message = velbrin::platform::Compose(
      "{0}: {1}", {velbrin::platform::VerbatimText{"x"}, velbrin::platform::MessageText("y")});
  sink.ShowMessage(velbrin::platform::MessageKind::Error, message);
}
