#include "cli/RunCommandLine.h"

#include <iostream>

#include "cli/CliMessageSink.h"
#include "cli/ConvertFiles.h"
#include "cli/ParseCommandLine.h"

namespace velbrin::cli {

int RunCommandLine(std::span<const char* const> args) {
  ParseResult parsed = ParseCommandLine(args, std::cout, std::cerr);
  if (const ExitStatus* status = std::get_if<ExitStatus>(&parsed)) {
    return static_cast<int>(*status);
  }
  CliMessageSink sink;
  return static_cast<int>(ConvertFiles(std::get<CliOptions>(parsed), sink));
}

}  // namespace velbrin::cli
