// Windows has no gettext: the catalogue is read once, at the start, from the same compiled file,
// and only read afterwards, by any thread.
#include <windows.h>

#include <cstdlib>
#include <map>

#include "platform/CatalogueKeys.h"
#include "platform/MessageCatalogue.h"
#include "platform/ReadFileBytes.h"
#include "platform/WindowsText.h"

namespace velbrin::platform {
namespace {

std::map<std::string, std::string>& Catalogue() {
  static std::map<std::string, std::string> catalogue;
  return catalogue;
}

}  // namespace

// As on POSIX systems, LC_ALL, LC_MESSAGES or LANG when the user set them; otherwise the
// language the user chose for Windows ("zh-CN").
std::string MessagesLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      return value;
    }
  }
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  return ::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0 ? Utf8FromWide(name) : "C";
}

void OpenCatalogue(const char* entry, const std::filesystem::path& localeFolder) {
  ::_putenv_s("LANGUAGE", entry);
  constexpr std::size_t kLargestCatalogue = 16 << 20;
  const FileRead read =
      ReadFileBytes(localeFolder / entry / "LC_MESSAGES" / "velbrin.mo", kLargestCatalogue);
  Catalogue().clear();
  if (read.bytes) {
    for (auto& [key, value] : CatalogueEntries(*read.bytes)) {
      Catalogue().emplace(std::move(key), std::move(value));
    }
  }
}

const char* LookUpMessage(const char* key) {
  const auto found = Catalogue().find(key);
  return found == Catalogue().end() || found->second.empty() ? key : found->second.c_str();
}

}  // namespace velbrin::platform
