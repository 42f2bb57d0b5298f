#include <libintl.h>
#include <stdlib.h>

#include <clocale>
#include <string_view>

#include "platform/MessageCatalogue.h"

namespace velbrin::platform {
namespace {

constexpr const char* kDomain = "velbrin";

bool IsCLocale(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX";
}

}  // namespace

std::string MessagesLocaleName() {
  const char* current = std::setlocale(LC_MESSAGES, nullptr);
  return current ? current : "C";
}

void OpenCatalogue(const char* entry, const std::filesystem::path& localeFolder) {
  ::setenv("LANGUAGE", entry, 1);
  // gettext ignores LANGUAGE in the C locale; C.UTF-8 has the same rules and lets it count.
  const char* current = std::setlocale(LC_MESSAGES, nullptr);
  if (IsCLocale(current ? current : "")) {
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  }
  ::bindtextdomain(kDomain, localeFolder.c_str());
  ::bind_textdomain_codeset(kDomain, "UTF-8");
  ::textdomain(kDomain);
}

const char* LookUpMessage(const char* key) {
  return ::dgettext(kDomain, key);
}

}  // namespace velbrin::platform
