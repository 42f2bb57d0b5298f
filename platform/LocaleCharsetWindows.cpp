// Windows: the program takes its arguments in UTF-16 and spells file names in UTF-16, both
// converted from and to UTF-8 at the system's calls, so that everything outside is UTF-8 to the
// program; only the console shows another encoding, its code page.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/TextEncoding.h"

namespace velbrin::platform {

// Nothing of the C runtime's locale is used: its conversions would take the ANSI code page.
void UseUsersLocale() {}

namespace {

// A POSIX shell's locale for the text the program shows (MSYS2's, Git for Windows' bash, a
// build run from one): LC_ALL, LC_CTYPE or LANG, the first set, as on POSIX systems.
bool ShellSaysUtf8() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      std::string name(value);
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      return name.ends_with(".utf-8") || name.ends_with(".utf8");
    }
  }
  return false;
}

}  // namespace

// UTF-8 where a POSIX shell's locale says so; otherwise the console's code page, and with no
// console (a pipe, a build's log) none is attached and the system's ANSI code page stands for it,
// as Windows programs write their output in it.
const char* LocaleEncoding() {
  static const std::string name = [] {
    if (ShellSaysUtf8()) {
      return std::string("UTF-8");
    }
    const UINT console = ::GetConsoleOutputCP();
    const UINT page = console != 0 ? console : ::GetACP();
    return page == CP_UTF8 ? std::string("UTF-8") : "CP" + std::to_string(page);
  }();
  return name.c_str();
}

const char* OutsideEncoding() {
  return "UTF-8";
}

}  // namespace velbrin::platform
