#pragma once

#include <filesystem>
#include <string_view>

#include "platform/FileText.h"

namespace velbrin::platform {

// The file one output goes to, worked out once from its folder, stem and extension, so that the
// file a run checks before writing is the file it writes.
class OutputTarget {
 public:
  // `folder` / (`stem` + `extension`), spelt as the file system spells names. A stem not valid in
  // its encoding has no such spelling (the headers of a run whose texts are UTF-8 need no GBK
  // form of their name): its target names the file as near as the locale allows, for the user
  // to read, and is never written.
  static OutputTarget Of(const std::filesystem::path& folder, const FileText& stem,
                         std::string_view extension);

  const std::filesystem::path& file() const { return file_; }
  bool spelt() const { return spelt_; }

  friend bool operator==(const OutputTarget&, const OutputTarget&) = default;

 private:
  OutputTarget(std::filesystem::path file, bool spelt) : file_(std::move(file)), spelt_(spelt) {}

  std::filesystem::path file_;
  bool spelt_;
};

}  // namespace velbrin::platform
