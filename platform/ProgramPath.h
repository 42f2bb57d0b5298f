#pragma once

#include <string>

namespace velbrin::platform {

// The running program's own file, as the system spells it (UTF-8 on Windows); empty when the
// system does not tell. Where the system has no call for it, the name the program was started
// by (NoteProgramName) is looked up as a shell would.
std::string ProgramPath();

// The program's argv[0], noted first thing in main for the systems that cannot say otherwise.
void NoteProgramName(const char* argumentZero);

}  // namespace velbrin::platform
