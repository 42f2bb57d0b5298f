#include "platform/ConsoleMessageSink.h"

#include <string>

#include "platform/TextEncoding.h"

namespace velbrin::platform {

void ConsoleMessageSink::ShowMessage(MessageKind /*kind*/, std::string_view gbkText) {
  std::string text = GbkToLocale(gbkText);
  if (text.empty() || text.back() != '\n') {
    text.push_back('\n');
  }
  std::fputs(text.c_str(), messages_);
  std::fflush(messages_);
}

void ConsoleMessageSink::ReportWriteFailure(const WriteFailure& failure) {
  std::fputs(GbkToLocale(failure.consoleLine).c_str(), console_);
  std::fflush(console_);
}

}  // namespace velbrin::platform
