#include "job/BaseNameRule.h"

#include <string>

#include "platform/ComposeMessage.h"
#include "platform/Utf8Character.h"

namespace velbrin {
namespace {

bool BreaksALine(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0x2028 ||
         character == 0x2029;
}

bool HoldsALineBreaker(std::string_view utf8) {
  while (!utf8.empty()) {
    const platform::DecodedCharacter next = platform::DecodeUtf8(utf8);
    if (next.error != 0) {
      return false;  // not UTF-8: NotUtf8 says so first
    }
    if (BreaksALine(next.character)) {
      return true;
    }
    utf8.remove_prefix(next.length);
  }
  return false;
}

}  // namespace

std::optional<BaseNameProblem> BaseNameProblemOf(std::string_view utf8,
                                                 platform::TextEncoding texts) {
  if (utf8.empty()) {
    return BaseNameProblem::Empty;
  }
  if (!platform::CheckedUtf8(utf8, platform::Unconvertible::Refuse)) {
    return BaseNameProblem::NotUtf8;
  }
  if (utf8.find_first_of("/\\") != std::string_view::npos) {
    return BaseNameProblem::FolderSeparator;
  }
  if (utf8.find("..") != std::string_view::npos) {
    return BaseNameProblem::ParentFolder;
  }
  if (HoldsALineBreaker(utf8)) {
    return BaseNameProblem::ControlCharacter;
  }
  if (texts == platform::TextEncoding::Gbk && !platform::Utf8ToGbk(utf8)) {
    return BaseNameProblem::NoGbkForm;
  }
  return std::nullopt;
}

platform::Message BaseNameRefusal(BaseNameProblem problem) {
  switch (problem) {
    case BaseNameProblem::Empty:
      return platform::MessageText("the name is empty");
    case BaseNameProblem::NotUtf8:
      return platform::MessageText("the name is not valid UTF-8 text");
    case BaseNameProblem::FolderSeparator:
      return platform::MessageText("a name, not a path, is wanted: no folder separators");
    case BaseNameProblem::ParentFolder:
      return platform::MessageText("the name must not contain \"..\"");
    case BaseNameProblem::ControlCharacter:
      return platform::MessageText("the name must not contain control characters");
    case BaseNameProblem::NoGbkForm:
      break;
  }
  return platform::MessageText("the name has no GBK form");
}

std::variant<platform::FileText, BaseNameProblem> BaseNameOf(std::string_view utf8,
                                                             platform::TextEncoding texts) {
  if (const std::optional<BaseNameProblem> problem = BaseNameProblemOf(utf8, texts)) {
    return *problem;
  }
  if (texts == platform::TextEncoding::Utf8) {
    return platform::FileText::Utf8(std::string(utf8));
  }
  return platform::FileText::Gbk(*platform::Utf8ToGbk(utf8));
}

}  // namespace velbrin
