#pragma once

#include <cstdio>

#include "platform/MessageSink.h"

namespace velbrin::platform {

// Reports to the console: messages on standard error, a writer's line on standard output, both
// converted to the locale's encoding.
class ConsoleMessageSink : public MessageSink {
 public:
  explicit ConsoleMessageSink(std::FILE* messages = stderr, std::FILE* console = stdout)
      : messages_(messages), console_(console) {}

  void ShowMessage(MessageKind kind, const Message& message) override;
  void ReportWriteFailure(const WriteFailure& failure) override;

 private:
  std::FILE* messages_;
  std::FILE* console_;
};

}  // namespace velbrin::platform
