#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Message.h"

namespace velbrin::cli {

// UTF-8 text (file names, the program's own lines) in the encoding of the user's locale; the
// bytes unchanged when the locale cannot show them, so that a name is never lost.
std::string Utf8ToLocale(std::string_view utf8);

// A text of the catalogue (a key, xgettext keyword Localized) in the chosen language and the
// locale's encoding.
std::string Localized(std::string_view key);

// A message as one printed line shows it: in the chosen language and the locale's encoding, each
// value quoted as ShownName quotes what would break the line; a path as the system spells it,
// as it was given (ShownPath drops "./" and doubled separators).
std::string ShownMessage(const platform::Message& message);

// A path as the console shows it: without "./" and doubled separators, in the locale's encoding,
// quoted as ShownName quotes a name that would break the line.
std::string ShownPath(const std::filesystem::path& path);

}  // namespace velbrin::cli
