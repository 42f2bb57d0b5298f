#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/MessageSink.h"

namespace velbrin::web {

// The page shows a run's messages itself, after the run: the sink keeps them in order, GBK.
class CollectingSink : public platform::MessageSink {
 public:
  void ShowMessage(platform::MessageKind kind, std::string_view gbkText) override {
    if (kind == platform::MessageKind::Error) {
      errors_.emplace_back(gbkText);
    }
  }
  void ReportWriteFailure(const platform::WriteFailure& failure) override {
    errors_.push_back(failure.consoleLine);
  }

  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  std::vector<std::string> errors_;
};

}  // namespace velbrin::web
