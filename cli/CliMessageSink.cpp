#include "cli/CliMessageSink.h"

#include <string>

#include "cli/ConsoleText.h"
#include "platform/TranslateMessage.h"

namespace velbrin::cli {
namespace {

constexpr std::string_view kProgram = "velbrin-cli: ";

// The writers' console lines end in a line break of their own ("创建文件失败!\n").
std::string_view WithoutLineBreaks(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

void CliMessageSink::ShowMessage(platform::MessageKind kind, std::string_view gbkText) {
  if (kind == platform::MessageKind::Completion) {
    return;
  }
  PrintLine(input_, platform::TranslateMessageToLocale(WithoutLineBreaks(gbkText)));
}

// The line already names the recording; the system's reason follows the text, as a write
// failure's does.
void CliMessageSink::ShowFileError(std::string_view gbkText, const std::filesystem::path& /*file*/,
                                   std::string_view reason) {
  std::string text = platform::TranslateMessageToLocale(WithoutLineBreaks(gbkText));
  if (!reason.empty()) {
    text += " (" + std::string(reason) + ")";
  }
  PrintLine(input_, text);
}

void CliMessageSink::ReportWriteFailure(const platform::WriteFailure& failure) {
  const std::string translated = platform::TranslateMessageToLocale(failure.consoleLine);
  std::string text(WithoutLineBreaks(translated));
  if (!failure.reason.empty()) {
    text += " (" + failure.reason + ")";
  }
  PrintLine(failure.file, text);
}

void CliMessageSink::PrintLine(const std::filesystem::path& file, const std::string& localeText) {
  std::string line(kProgram);
  if (!file.empty()) {
    line += ShownPath(file) + ": ";
  }
  line += localeText + "\n";
  std::fputs(line.c_str(), errors_);
  std::fflush(errors_);
}

}  // namespace velbrin::cli
