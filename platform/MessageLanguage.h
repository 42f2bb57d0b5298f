#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velbrin::platform {

// The two languages of every message. The core's texts are written in Chinese and the command
// line's own in English; each is the key of the other language's gettext catalogue (domain
// "velbrin": en.mo holds the English of the Chinese texts, zh_CN.mo the Chinese of the English).
enum class Language { Chinese, English };

// gettext's choice for the locale set by setlocale: the first of LANGUAGE's entries that is
// Chinese or English (unless the messages' locale is C or POSIX, where LANGUAGE does not count),
// else the messages' locale itself; Chinese only when that is a Chinese locale and the character
// set can represent Chinese, English for everything else.
Language LanguageOfLocale();

// Makes gettext answer in `language` from the catalogues under `localeFolder`
// (<language>/LC_MESSAGES/velbrin.mo), in UTF-8. Once, at start, before any thread: the choice
// lives where gettext reads it, the environment's LANGUAGE.
void UseLanguage(Language language, const std::filesystem::path& localeFolder);

// The language UseLanguage chose; Chinese when it was never called.
Language CurrentLanguage();

// The catalogues of an installed program (<prefix>/bin/x: <prefix>/share/locale) and of one in
// the build tree (build/cli/x: build/share/locale) lie at the same place relative to it.
std::filesystem::path LocaleFolderBesideProgram();

// A front end's own text in the chosen language, UTF-8 (xgettext keyword Translate).
std::string Translate(std::string_view utf8Key);

}  // namespace velbrin::platform
