#include "cli/StandardOutput.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace velbrin::cli {

ExitStatus FinishStandardOutput(std::FILE* out, std::FILE* errors) {
  errno = 0;
  const bool flushed = std::fflush(out) == 0;
  // A failed write earlier leaves only the stream's error flag; its errno may be long gone.
  const int error = flushed ? 0 : errno;
  if (flushed && std::ferror(out) == 0) {
    return ExitStatus::Success;
  }
  std::clearerr(out);
  std::string line = "velbrin-cli: standard output: the summary could not be written";
  if (error != 0) {
    line += std::string(" (") + std::strerror(error) + ")";
  }
  std::fputs((line + "\n").c_str(), errors);
  std::fflush(errors);
  return ExitStatus::OutputNotWritten;
}

}  // namespace velbrin::cli
