#include "cli/BaseName.h"

#include <algorithm>

#include "platform/TextEncoding.h"

namespace velbrin::cli {
namespace {

bool IsControl(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

}  // namespace

std::string CheckBaseName(std::string_view utf8Name) {
  if (utf8Name.empty()) {
    return "the name is empty";
  }
  if (utf8Name.find_first_of("/\\") != std::string_view::npos) {
    return "a name, not a path, is wanted: no folder separators";
  }
  if (utf8Name.find("..") != std::string_view::npos) {
    return "the name must not contain \"..\"";
  }
  if (std::any_of(utf8Name.begin(), utf8Name.end(), IsControl)) {
    return "the name must not contain control characters";
  }
  if (!platform::Utf8ToGbk(utf8Name)) {
    return "the name has no GBK form";
  }
  return {};
}

std::optional<std::string> TitleBaseName(const std::filesystem::path& wavPath) {
  return platform::Utf8ToGbk(wavPath.stem().string());
}

}  // namespace velbrin::cli
