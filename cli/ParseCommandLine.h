#pragma once

#include <ostream>
#include <span>
#include <variant>

#include "cli/CliOptions.h"
#include "cli/ExitStatus.h"

namespace velbrin::cli {

// The options of a command line, or the exit status when the command line ends the program by
// itself (--help, --version, a usage error), with what it prints already printed.
using ParseResult = std::variant<CliOptions, ExitStatus>;

// Parses `args` (the program's name first). Usage, help and version go to `out`, usage errors to
// `err`. Nothing is read: every check here is about the arguments alone.
ParseResult ParseCommandLine(std::span<const char* const> args, std::ostream& out,
                             std::ostream& err);

}  // namespace velbrin::cli
