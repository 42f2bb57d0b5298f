#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <variant>

#include "cli/CliOptions.h"
#include "cli/ExitStatus.h"

namespace velbrin::cli {

// The options of a command line, or the exit status when the command line ends the program by
// itself (--help, --version, a usage error), with what it prints already printed.
using ParseResult = std::variant<CliOptions, ExitStatus>;

// Parses `args` (the program's name first) and checks the run they ask for, dated by
// `sourceDateEpoch` (SOURCE_DATE_EPOCH's value, read by the caller). Usage, help and version go to
// `out`, usage errors to `err`. Nothing is read: every check is about the arguments and the date.
ParseResult ParseCommandLine(std::span<const char* const> args, std::ostream& out,
                             std::ostream& err,
                             std::optional<std::string_view> sourceDateEpoch = std::nullopt);

}  // namespace velbrin::cli
