// Windows: the program takes its arguments in UTF-16 and spells file names in UTF-16, both
// converted from and to UTF-8 at the system's calls, so that everything outside is UTF-8 to the
// program; only the console shows another encoding, its code page.
#include <windows.h>

#include <string>

#include "platform/TextEncoding.h"

namespace velbrin::platform {

// Nothing of the C runtime's locale is used: its conversions would take the ANSI code page.
void UseUsersLocale() {}

// The console's code page; with no console (a pipe, a build's log) none is attached and the
// system's ANSI code page stands for it, as Windows programs write their output in it.
const char* LocaleEncoding() {
  static const std::string name = [] {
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
