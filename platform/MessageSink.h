#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Message.h"

namespace velbrin::platform {

enum class MessageKind {
  Error,       // the run could not go on ("打开文件失败!")
  Warning,     // the run goes on, the user should know
  Completion,  // the run's closing message ("编码完成!")
};

// What a writer reports when its output could not be produced.
struct WriteFailure {
  std::filesystem::path file;  // the output that was not written
  Message consoleLine;         // the writer's own line for standard output
  std::string reason;          // what the system said, in the locale's encoding
};

// Where the core reports to the user. Each implementation renders the message in the chosen
// language (Message::Rendered) and shows it in the user's encoding: the dialog as a message box
// titled "Velbrin", the command line on standard error.
class MessageSink {
 public:
  virtual ~MessageSink() = default;

  virtual void ShowMessage(MessageKind kind, const Message& message) = 0;
  virtual void ReportWriteFailure(const WriteFailure& failure) = 0;

  // An error about one file, with the system's words for it when there are any (locale
  // encoding). A sink that shows no more than the text leaves it to ShowMessage.
  virtual void ShowFileError(const Message& message, const std::filesystem::path& /*file*/,
                             std::string_view /*reason*/) {
    ShowMessage(MessageKind::Error, message);
  }
};

}  // namespace velbrin::platform
