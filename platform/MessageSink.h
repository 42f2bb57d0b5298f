#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velbrin::platform {

enum class MessageKind {
  Error,       // the run could not go on ("打开文件失败!")
  Warning,     // the run goes on, the user should know
  Completion,  // the run's closing message ("编码完成!")
};

// What a writer reports when its output could not be produced.
struct WriteFailure {
  std::filesystem::path file;  // the output that was not written
  std::string consoleLine;     // the writer's own line for standard output, GBK
  std::string reason;          // what the system said, in the locale's encoding
};

// Where the core reports to the user. Texts are GBK; each implementation shows them in the
// user's encoding: the dialog as a message box titled "Velbrin", the command line on standard
// error.
class MessageSink {
 public:
  virtual ~MessageSink() = default;

  virtual void ShowMessage(MessageKind kind, std::string_view gbkText) = 0;
  virtual void ReportWriteFailure(const WriteFailure& failure) = 0;

  // An error about one file, with the system's words for it when there are any (locale
  // encoding). A sink that shows no more than the text leaves it to ShowMessage.
  virtual void ShowFileError(std::string_view gbkText, const std::filesystem::path& /*file*/,
                             std::string_view /*reason*/) {
    ShowMessage(MessageKind::Error, gbkText);
  }
};

}  // namespace velbrin::platform
