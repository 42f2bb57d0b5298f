#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/MessageSink.h"

namespace velbrin {

// Passes every report on and keeps the reason of the last write failure, for the outcome that
// lists what could not be written and why.
class FailureRecorder : public platform::MessageSink {
 public:
  explicit FailureRecorder(platform::MessageSink& sink) : sink_(sink) {}

  void ShowMessage(platform::MessageKind kind, const platform::Message& message) override {
    sink_.ShowMessage(kind, message);
  }
  void ShowFileError(const platform::Message& message, const std::filesystem::path& file,
                     std::string_view reason) override {
    sink_.ShowFileError(message, file, reason);
  }
  void ReportWriteFailure(const platform::WriteFailure& failure) override {
    reason_ = failure.reason;
    sink_.ReportWriteFailure(failure);
  }

  // The last failure's reason, forgotten once taken.
  std::string TakeReason() { return std::exchange(reason_, {}); }

 private:
  platform::MessageSink& sink_;
  std::string reason_;
};

}  // namespace velbrin
