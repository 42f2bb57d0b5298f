// The locale's character set, as nl_langinfo names it.
#include <langinfo.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <string_view>

#include "platform/TextEncoding.h"

namespace velbrin::platform {
namespace {

constexpr const char* kUtf8 = "UTF-8";
// What nl_langinfo calls the C locale's encoding: glibc's name, and the BSDs' and macOS's.
constexpr std::array<std::string_view, 2> kAsciiNames{"ANSI_X3.4-1968", "US-ASCII"};

}  // namespace

void UseUsersLocale() {
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
}

const char* LocaleEncoding() {
  // nl_langinfo answers for the C locale until the program has called setlocale(LC_ALL, "").
  const char* codeset = nl_langinfo(CODESET);
  return codeset == nullptr || *codeset == '\0' ? kUtf8 : codeset;
}

const char* OutsideEncoding() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || *codeset == '\0' ||
      std::find(kAsciiNames.begin(), kAsciiNames.end(), codeset) != kAsciiNames.end()) {
    return kUtf8;
  }
  return codeset;
}

}  // namespace velbrin::platform
