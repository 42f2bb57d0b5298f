#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/MessageSink.h"

namespace velbrin::cli {

// Reports on standard error in the locale's encoding, one line per message, each naming the file
// concerned: "velbrin-cli: song.wav: 打开文件失败!", "velbrin-cli: out/adpcm_song.h: 创建文件失败!
// (Permission denied)". The completion message is dropped; the summary line takes its place.
class CliMessageSink : public platform::MessageSink {
 public:
  explicit CliMessageSink(std::FILE* errors = stderr) : errors_(errors) {}

  // The WAV that errors and warnings from now on are about.
  void SetInput(const std::filesystem::path& wavPath) {
    input_ = wavPath;
    shownInput_.reset();
  }

  std::FILE* errors() const { return errors_; }

  void ShowMessage(platform::MessageKind kind, const platform::Message& message) override;
  void ReportWriteFailure(const platform::WriteFailure& failure) override;
  void ShowFileError(const platform::Message& message, const std::filesystem::path& file,
                     std::error_code reason) override;

 private:
  // The input's name as every line about it shows it: worked out once, at its first line.
  const std::string& ShownInput();
  // `shownFile` names the file the line is about; none when empty.
  void PrintLine(std::string_view shownFile, std::string_view localeText);

  std::FILE* errors_;
  std::filesystem::path input_;
  std::optional<std::string> shownInput_;
};

}  // namespace velbrin::cli
