#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velbrin::platform {

// The system's own texts, and the names inside the files it writes, are GBK. Everything the user
// or the file system sees is converted at this boundary.

// The encoding of the texts inside the files written (the headers' comments): GBK as always, or
// UTF-8 for firmware kept in UTF-8.
enum class TextEncoding { Gbk, Utf8 };

// Converts between two iconv encodings; nothing when the text cannot be represented.
std::optional<std::string> ConvertText(std::string_view text, const char* from, const char* to);

std::optional<std::string> Utf8ToGbk(std::string_view utf8);
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// For the program's own literals, which are written in UTF-8 and always have a GBK form.
std::string Gbk(std::string_view utf8Literal);

// GBK text in the encoding of the user's locale (the console, the message boxes). Bytes that the
// locale cannot show are replaced by '?', so a message is never lost.
std::string GbkToLocale(std::string_view gbk);

// UTF-8 text in the encoding of the user's locale; characters the locale cannot show become '?'.
std::string Utf8ToLocaleShown(std::string_view utf8);

// Takes the user's locale for what the program shows (its encoding and its messages' language).
void UseUsersLocale();

// The iconv name of the locale's character set ("UTF-8", "GBK", "ANSI_X3.4-1968", ...).
const char* LocaleEncoding();

// The encoding of everything outside the program: the arguments, the file names, the console.
// It is the locale's, except that the C locale's ASCII stands for UTF-8, which is how a Linux
// system spells its file names unless the user's locale says otherwise.
const char* OutsideEncoding();

// A name as the user typed it or the file system spells it, in the outside encoding, as UTF-8
// or as GBK; nothing when it is not valid in that encoding or has no form in the other. In a
// GBK locale the bytes already are the GBK form.
std::optional<std::string> LocaleToUtf8(std::string_view text);
std::optional<std::string> LocaleToGbk(std::string_view text);

// A GBK name as the file system spells it (in the outside encoding).
std::optional<std::string> GbkToFileName(std::string_view gbk);
// The same for a UTF-8 name.
std::optional<std::string> Utf8ToFileName(std::string_view utf8);

}  // namespace velbrin::platform
