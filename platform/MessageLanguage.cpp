#include "platform/MessageLanguage.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/BuiltInEnglish.h"
#include "platform/MessageCatalogue.h"
#include "platform/NamePath.h"
#include "platform/ProgramPath.h"
#include "platform/TextEncoding.h"

namespace velbrin::platform {
namespace {

// The LANGUAGE entries UseLanguage sets; a catalogue's folder is named after them.
constexpr const char* kChineseEntry = "zh_CN";
constexpr const char* kEnglishEntry = "en";

bool IsCLocale(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX";
}

// What a locale name or a LANGUAGE entry says, when it says Chinese or English.
enum class Said { Chinese, English, Other };

Said LanguageOfName(std::string_view name) {
  if (name.starts_with("zh")) {
    return Said::Chinese;
  }
  return name.starts_with("en") ? Said::English : Said::Other;
}

Said FirstListedLanguage(std::string_view list) {
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    if (Said said = LanguageOfName(list.substr(0, colon)); said != Said::Other) {
      return said;
    }
    list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
  }
  return Said::Other;
}

bool CharacterSetHoldsChinese() {
  return ConvertText("编码完成", "UTF-8", LocaleEncoding()).has_value();
}

}  // namespace

Language LanguageOfLocale() {
  const std::string messagesLocale = MessagesLocaleName();
  if (IsCLocale(messagesLocale)) {
    return Language::English;
  }
  const char* listed = std::getenv("LANGUAGE");
  Said said = FirstListedLanguage(listed ? listed : "");
  if (said == Said::Other) {
    said = LanguageOfName(messagesLocale);
  }
  return said == Said::Chinese && CharacterSetHoldsChinese() ? Language::Chinese
                                                             : Language::English;
}

void UseLanguage(Language language, const std::filesystem::path& localeFolder) {
  OpenCatalogue(language == Language::English ? kEnglishEntry : kChineseEntry, localeFolder);
}

Language CurrentLanguage() {
  const char* listed = std::getenv("LANGUAGE");
  return listed && std::string_view(listed) == kEnglishEntry ? Language::English
                                                             : Language::Chinese;
}

// Cut as text: each std::filesystem::path step splits the whole path again, at every start.
std::filesystem::path LocaleFolderBesideProgram() {
  const std::string program = ProgramPath();
  std::string_view prefix = program;
  for (int level = 0; level < 2; ++level) {  // the program's folder, then its parent
    prefix = prefix.substr(0, std::min(prefix.find_last_of("/\\"), prefix.size()));
  }
  // Unknown, the program's place gives the folder relative to the current one.
  return PathOfName(program.empty() ? std::string("share/locale")
                                    : std::string(prefix) + "/share/locale");
}

// gettext's empty key is the catalogue's header.
std::string Translate(std::string_view utf8Key) {
  if (utf8Key.empty()) {
    return {};
  }
  const std::string key(utf8Key);
  const char* translated = LookUpMessage(key.c_str());
  // gettext hands back the key itself when it has no translation, as without a catalogue.
  if (translated == key.c_str() && CurrentLanguage() == Language::English) {
    return BuiltInEnglish(utf8Key).value_or(key);
  }
  return translated;
}

}  // namespace velbrin::platform
