#pragma once

#include <filesystem>
#include <system_error>

#include "platform/Message.h"
#include "platform/WriteResult.h"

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
  std::error_code reason;      // why, as the system had it
};

// Where the core reports to the user. Each implementation renders the message in the chosen
// language (Message::Rendered) and shows it in the user's encoding: the dialog as a message box
// titled "Velbrin", the command line on standard error.
class MessageSink {
 public:
  virtual ~MessageSink() = default;

  virtual void ShowMessage(MessageKind kind, const Message& message) = 0;
  virtual void ReportWriteFailure(const WriteFailure& failure) = 0;

  // An error about one file, with the system's reason when there is one. A sink that shows no
  // more than the text leaves it to ShowMessage.
  virtual void ShowFileError(const Message& message, const std::filesystem::path& /*file*/,
                             std::error_code /*reason*/) {
    ShowMessage(MessageKind::Error, message);
  }
};

// Reports a failed write to `sink` with the writer's own line for standard output; the result
// as it came.
inline WriteResult ReportIfFailed(WriteResult result, const Message& consoleLine,
                                  MessageSink& sink) {
  if (!result) {
    sink.ReportWriteFailure({result.file, consoleLine, result.reason});
  }
  return result;
}

}  // namespace velbrin::platform
