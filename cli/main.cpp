#include <clocale>
#include <csignal>
#include <span>

#include "cli/RunCommandLine.h"
#include "platform/EndSignals.h"
#include "platform/HeapTuning.h"
#include "platform/MessageLanguage.h"
#include "platform/ProgramPath.h"

int main(int argc, char** argv) {
  velbrin::platform::NoteProgramName(argv[0]);
  // Before any thread starts, so that every one inherits the mask.
  velbrin::platform::BlockEndSignals();
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which the writers report
  // like a full disk, removing their temporary file, instead of the signal killing the run.
  std::signal(SIGXFSZ, SIG_IGN);
  // A reader that went away (| head) fails the summary's writes with EPIPE, a failed summary like
  // a full disk's, instead of the signal ending the batch half-way.
  std::signal(SIGPIPE, SIG_IGN);
  // The process is short-lived, so holding what it freed costs nothing.
  velbrin::platform::KeepFreedMemory();
  // Messages in the user's encoding and language; nothing else of the locale is used (numbers in
  // files and summaries always take a '.'), and loading each further category from disk would
  // cost every start.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  velbrin::platform::UseLanguage(velbrin::platform::LanguageOfLocale(),
                                 velbrin::platform::LocaleFolderBesideProgram());
  return velbrin::cli::RunCommandLine(std::span<const char* const>(argv, argc));
}
