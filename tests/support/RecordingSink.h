#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/MessageSink.h"

namespace velbrin::testing {

// Keeps what the core reports, rendered (UTF-8) so that tests compare with readable literals.
class RecordingSink : public platform::MessageSink {
 public:
  struct Message {
    platform::MessageKind kind;
    std::string text;  // UTF-8
  };

  void ShowMessage(platform::MessageKind kind, const platform::Message& message) override {
    messages.push_back({kind, message.Rendered()});
  }

  void ReportWriteFailure(const platform::WriteFailure& failure) override {
    failures.push_back(failure);
  }

  std::string AllText() const {
    std::string all;
    for (const Message& message : messages) {
      all += message.text + "\n";
    }
    return all;
  }

  std::vector<Message> messages;
  std::vector<platform::WriteFailure> failures;
};

}  // namespace velbrin::testing
