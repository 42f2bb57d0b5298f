#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/MessageSink.h"

namespace velbrin::cli {

// Reports on standard error in the locale's encoding, one line per message, each naming the file
// concerned: "velbrin-cli: song.wav: 打开文件失败!", "velbrin-cli: out/adpcm_song.h: 创建文件失败!
// (Permission denied)". The completion message is dropped; the summary line takes its place.
class CliMessageSink : public platform::MessageSink {
 public:
  explicit CliMessageSink(std::FILE* errors = stderr) : errors_(errors) {}

  // The WAV that errors and warnings from now on are about.
  void SetInput(const std::filesystem::path& wavPath) { input_ = wavPath; }

  std::FILE* errors() const { return errors_; }

  // One of the command line's own lines about the WAV at hand, already in the locale's encoding.
  void ShowOwnLine(const std::string& localeText) { PrintLine(input_, localeText); }

  void ShowMessage(platform::MessageKind kind, const platform::Message& message) override;
  void ReportWriteFailure(const platform::WriteFailure& failure) override;
  void ShowFileError(const platform::Message& message, const std::filesystem::path& file,
                     std::error_code reason) override;

 private:
  void PrintLine(const std::filesystem::path& file, const std::string& localeText);

  std::FILE* errors_;
  std::filesystem::path input_;
};

}  // namespace velbrin::cli
