#include "cli/CliMessageSink.h"

#include <string>

#include "cli/ConsoleText.h"
#include "platform/TextEncoding.h"

namespace velbrin::cli {
namespace {

constexpr std::string_view kProgram = "velbrin-cli: ";

// The writers' console lines end in a line break of their own ("创建文件失败!\n").
std::string ShownLine(const platform::Message& message) {
  std::string text = platform::Utf8ToLocaleShown(message.Rendered());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
  return text;
}

}  // namespace

void CliMessageSink::ShowMessage(platform::MessageKind kind, const platform::Message& message) {
  if (kind == platform::MessageKind::Completion) {
    return;
  }
  PrintLine(ShownInput(), ShownLine(message));
}

// The line already names the recording; the system's reason follows the text, as a write
// failure's does.
void CliMessageSink::ShowFileError(const platform::Message& message,
                                   const std::filesystem::path& /*file*/, std::error_code reason) {
  std::string text = ShownLine(message);
  if (reason) {
    text += " (" + reason.message() + ")";  // the C library's words, in the locale's encoding
  }
  PrintLine(ShownInput(), text);
}

void CliMessageSink::ReportWriteFailure(const platform::WriteFailure& failure) {
  std::string text = ShownLine(failure.consoleLine);
  if (failure.reason) {
    text += " (" + failure.reason.message() + ")";
  }
  PrintLine(failure.file.empty() ? std::string() : ShownPath(failure.file), text);
}

const std::string& CliMessageSink::ShownInput() {
  if (!shownInput_) {
    shownInput_ = input_.empty() ? std::string() : ShownPath(input_);
  }
  return *shownInput_;
}

void CliMessageSink::PrintLine(std::string_view shownFile, std::string_view localeText) {
  std::string line(kProgram);
  if (!shownFile.empty()) {
    line += shownFile;
    line += ": ";
  }
  line += localeText;
  line += '\n';
  std::fputs(line.c_str(), errors_);
  std::fflush(errors_);
}

}  // namespace velbrin::cli
