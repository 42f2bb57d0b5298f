#pragma once

#include <string>
#include <vector>

namespace velbrin::platform {

// What a command-line program does first in main, before any thread starts: notes its name
// (ProgramPath), holds the end signals (BlockEndSignals), makes a failed write an error the
// writers report rather than a signal that kills the run, and gives back its arguments, the
// program's name first, in the outside encoding (OutsideEncoding).
std::vector<std::string> StartProgram(int argc, char** argv);

}  // namespace velbrin::platform
