#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velbrin::cli {

// UTF-8 text (file names, the program's own lines) in the encoding of the user's locale; the
// bytes unchanged when the locale cannot show them, so that a name is never lost.
std::string Utf8ToLocale(std::string_view utf8);

// One of the command line's own texts (an English key, xgettext keyword Localized) in the chosen
// language and the locale's encoding; with values, filled into its placeholders ("{0}"), which
// are already in the locale's encoding.
std::string Localized(std::string_view englishKey);
std::string Localized(std::string_view englishKey, const std::vector<std::string>& values);

// A path as the console shows it: without "./" and doubled separators, in the locale's encoding,
// quoted as ShownName quotes a name that would break the line.
std::string ShownPath(const std::filesystem::path& path);

}  // namespace velbrin::cli
