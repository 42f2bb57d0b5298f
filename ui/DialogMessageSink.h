#pragma once

#include "platform/MessageSink.h"

class QWidget;

namespace velbrin::ui {

class MessagePresenter;

// Where a run started from the dialog reports: its messages in message boxes owned by the
// dialog. A file that could not be written is named, with why, in the completion box alone.
class DialogMessageSink : public platform::MessageSink {
 public:
  DialogMessageSink(MessagePresenter& presenter, QWidget* owner)
      : presenter_(presenter), owner_(owner) {}

  void ShowMessage(platform::MessageKind kind, const platform::Message& message) override;
  void ReportWriteFailure(const platform::WriteFailure& failure) override;
  void ShowFileError(const platform::Message& message, const std::filesystem::path& file,
                     std::error_code reason) override;

 private:
  MessagePresenter& presenter_;
  QWidget* owner_;
};

}  // namespace velbrin::ui
