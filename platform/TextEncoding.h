#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velbrin::platform {

// The system's own texts, and the names inside the files it writes, are GBK. Everything the user
// or the file system sees is converted at this boundary.

// Converts between two iconv encodings; nothing when the text cannot be represented.
std::optional<std::string> ConvertText(std::string_view text, const char* from, const char* to);

std::optional<std::string> Utf8ToGbk(std::string_view utf8);
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// For the program's own literals, which are written in UTF-8 and always have a GBK form.
std::string Gbk(std::string_view utf8Literal);

// GBK text in the encoding of the user's locale (the console, the message boxes). Bytes that the
// locale cannot show are replaced by '?', so a message is never lost.
std::string GbkToLocale(std::string_view gbk);

// The iconv name of the locale's character set ("UTF-8", "GBK", "ANSI_X3.4-1968", ...).
const char* LocaleEncoding();

// A GBK name as the file system spells it (UTF-8 on Linux).
std::optional<std::string> GbkToFileName(std::string_view gbk);

}  // namespace velbrin::platform
