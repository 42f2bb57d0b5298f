#include "platform/ConsoleMessageSink.h"

#include <string>

#include "platform/TextEncoding.h"

namespace velbrin::platform {

void ConsoleMessageSink::ShowMessage(MessageKind /*kind*/, const Message& message) {
  std::string text = Utf8ToLocaleShown(message.Rendered());
  if (text.empty() || text.back() != '\n') {
    text.push_back('\n');
  }
  std::fputs(text.c_str(), messages_);
  std::fflush(messages_);
}

// The listening copy's "wrong" has no line end of its own; the next line must not run on from it.
void ConsoleMessageSink::ReportWriteFailure(const WriteFailure& failure) {
  std::string line = Utf8ToLocaleShown(failure.consoleLine.Rendered());
  if (line.empty() || line.back() != '\n') {
    line.push_back('\n');
  }
  std::fputs(line.c_str(), console_);
  std::fflush(console_);
}

}  // namespace velbrin::platform
