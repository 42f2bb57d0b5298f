#include "platform/ConsoleMessageSink.h"

#include <string>

#include "platform/TranslateMessage.h"

namespace velbrin::platform {

void ConsoleMessageSink::ShowMessage(MessageKind /*kind*/, std::string_view gbkText) {
  std::string text = TranslateMessageToLocale(gbkText);
  if (text.empty() || text.back() != '\n') {
    text.push_back('\n');
  }
  std::fputs(text.c_str(), messages_);
  std::fflush(messages_);
}

// The listening copy's "wrong" has no line end of its own; the next line must not run on from it.
void ConsoleMessageSink::ReportWriteFailure(const WriteFailure& failure) {
  std::string line = TranslateMessageToLocale(failure.consoleLine);
  if (line.empty() || line.back() != '\n') {
    line.push_back('\n');
  }
  std::fputs(line.c_str(), console_);
  std::fflush(console_);
}

}  // namespace velbrin::platform
