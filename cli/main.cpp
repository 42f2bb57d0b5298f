#include <clocale>
#include <csignal>
#include <span>

#include "cli/RunCommandLine.h"
#include "platform/EndSignalWatcher.h"
#include "platform/MessageLanguage.h"

int main(int argc, char** argv) {
  // Before any thread starts, so that every one inherits the mask.
  velbrin::platform::EndSignalWatcher::BlockEndSignals();
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which the writers report
  // like a full disk, removing their temporary file, instead of the signal killing the run.
  std::signal(SIGXFSZ, SIG_IGN);
  // Messages in the user's encoding and language; nothing else of the locale is used (numbers in
  // files and summaries always take a '.'), and loading each further category from disk would
  // cost every start.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  velbrin::platform::UseLanguage(velbrin::platform::LanguageOfLocale(),
                                 velbrin::platform::LocaleFolderBesideProgram());
  return velbrin::cli::RunCommandLine(std::span<const char* const>(argv, argc));
}
