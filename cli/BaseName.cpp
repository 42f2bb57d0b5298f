#include "cli/BaseName.h"

#include <algorithm>

#include "cli/ConsoleText.h"
#include "cli/ShownName.h"
#include "cli/StandardInput.h"
#include "platform/ComposeMessage.h"
#include "platform/TextEncoding.h"

namespace velbrin::cli {

std::string TitleOf(const std::filesystem::path& wavPath) {
  return IsStandardInput(wavPath) ? std::string(kStandardInputTitle) : wavPath.stem().string();
}

platform::Message TitleRefusal(const std::filesystem::path& wavPath, platform::TextEncoding texts) {
  const std::string title = TitleOf(wavPath);
  // ASCII control bytes are never part of a multibyte character, in GBK as in UTF-8; the UTF-8
  // line breakers count where the title is UTF-8.
  if (HasLineBreakingCharacter(title)) {
    return platform::MessageText(
        "the file's title contains a control character; name the outputs with --name");
  }
  if (!platform::LocaleToUtf8(title)) {
    return platform::Compose("the file's title is not valid {0} text; name the outputs with --name",
                             {platform::VerbatimText{platform::OutsideEncoding()}});
  }
  if (texts == platform::TextEncoding::Gbk && !platform::LocaleToGbk(title)) {
    return platform::MessageText("the file's title has no GBK form; name the outputs with --name");
  }
  return {};
}

std::optional<platform::FileText> TitleBaseName(const std::filesystem::path& wavPath,
                                                platform::TextEncoding texts) {
  if (!TitleRefusal(wavPath, texts).empty()) {
    return std::nullopt;
  }
  const std::optional<std::string> title = texts == platform::TextEncoding::Utf8
                                               ? platform::LocaleToUtf8(TitleOf(wavPath))
                                               : platform::LocaleToGbk(TitleOf(wavPath));
  return title ? std::optional(platform::FileText::In(texts, *title)) : std::nullopt;
}

}  // namespace velbrin::cli
