#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "platform/FileText.h"
#include "platform/Message.h"
#include "platform/TextEncoding.h"

namespace velbrin {

// Why a base name as a user typed it cannot name a run's outputs. The name ends up in file names
// inside the output folder and in the headers' lines, so it must be a plain name.
enum class BaseNameProblem {
  Empty,
  NotUtf8,
  FolderSeparator,   // '/' or '\'
  ParentFolder,      // ".." anywhere
  ControlCharacter,  // C0, DEL, C1, U+2028, U+2029: each breaks a header's or a message's line
  NoGbkForm,         // the headers' texts are GBK and the name has none
};

// The first problem of `utf8` as a base name for headers whose texts are `texts`; nothing when
// it will do. Every front end checks a typed name with this one rule.
std::optional<BaseNameProblem> BaseNameProblemOf(std::string_view utf8,
                                                 platform::TextEncoding texts);

// The problem in words (the command line's own, an English key).
platform::Message BaseNameRefusal(BaseNameProblem problem);

// The base name in the headers' encoding, or why it will not do.
std::variant<platform::FileText, BaseNameProblem> BaseNameOf(std::string_view utf8,
                                                             platform::TextEncoding texts);

}  // namespace velbrin
