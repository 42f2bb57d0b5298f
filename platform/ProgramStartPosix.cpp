#include <csignal>

#include "platform/EndSignals.h"
#include "platform/ProgramPath.h"
#include "platform/ProgramStart.h"

namespace velbrin::platform {

std::vector<std::string> StartProgram(int argc, char** argv) {
  NoteProgramName(argv[0]);
  // Before any thread starts, so that every one inherits the mask.
  BlockEndSignals();
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which the writers report
  // like a full disk, removing their temporary file, instead of the signal killing the run.
  std::signal(SIGXFSZ, SIG_IGN);
  // A reader that went away (| head) fails the summary's writes with EPIPE, a failed summary like
  // a full disk's, instead of the signal ending the batch half-way.
  std::signal(SIGPIPE, SIG_IGN);
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace velbrin::platform
