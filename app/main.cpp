#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/Velbrin.h"
#include "platform/EndSignalWatcher.h"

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
  // Before Qt starts its threads, so that every one inherits the mask.
  velbrin::platform::EndSignalWatcher::BlockEndSignals();
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which the writers report
  // like a full disk, removing their temporary file, instead of the signal ending the session.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    velbrin::app::CVelbrinApp application(argc, argv);
    application.InitInstance();
  } catch (const std::bad_alloc&) {
    std::fputs("velbrin: out of memory; the dialog was closed\n", stderr);
    return 1;
  }
  return 0;
}
