// A finished string where a message is shown: it would skip the translation.
#include "platform/MessageSink.h"

void Untyped(velbrin::platform::MessageSink& sink) {
  sink.ShowMessage(velbrin::platform::MessageKind::Error, std::string("打开文件失败!"));
}
