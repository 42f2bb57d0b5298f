#include <cstdio>
#include <cstdlib>

#include "app/Velbrin.h"

namespace {

// Without a display Qt aborts with a message about its platform plugins; say what to do instead.
bool NoDisplay() {
#if defined(__unix__) && !defined(__APPLE__)
  return std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
         std::getenv("QT_QPA_PLATFORM") == nullptr;
#else
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (NoDisplay()) {
    std::fputs(
        "velbrin: there is no display to show the dialog on; velbrin-cli converts without one\n",
        stderr);
    return 1;
  }
  velbrin::app::CVelbrinApp application(argc, argv);
  application.InitInstance();
  return 0;
}
