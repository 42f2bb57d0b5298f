#pragma once

#include <vector>

#include "platform/MessageSink.h"

namespace velbrin::web {

// The page shows a run's messages itself, after the run: the sink keeps them in order.
class CollectingSink : public platform::MessageSink {
 public:
  void ShowMessage(platform::MessageKind kind, const platform::Message& message) override {
    if (kind == platform::MessageKind::Error) {
      errors_.push_back(message);
    }
  }
  // Told once, from the outcome's values: a conversion's completion message lists every output
  // not written, as a bank's errors do.
  void ReportWriteFailure(const platform::WriteFailure& /*failure*/) override {}

  const std::vector<platform::Message>& Errors() const { return errors_; }

 private:
  std::vector<platform::Message> errors_;
};

}  // namespace velbrin::web
