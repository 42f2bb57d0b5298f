#include "cli/RunCommandLine.h"

#include <iostream>

#include "cli/CliMessageSink.h"
#include "cli/ConvertFiles.h"
#include "cli/MakeBank.h"
#include "cli/ParseCommandLine.h"

namespace velbrin::cli {

int RunCommandLine(std::span<const char* const> args) {
  ParseResult parsed = ParseCommandLine(args, std::cout, std::cerr);
  if (const ExitStatus* status = std::get_if<ExitStatus>(&parsed)) {
    return static_cast<int>(*status);
  }
  const CliOptions& options = std::get<CliOptions>(parsed);
  CliMessageSink sink;
  if (options.bank) {
    return static_cast<int>(MakeBank(options, sink));
  }
  return static_cast<int>(ConvertFiles(options, sink));
}

}  // namespace velbrin::cli
