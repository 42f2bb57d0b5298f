#pragma once

#include <filesystem>
#include <string>

namespace velbrin::platform {

// A module loaded at run time (a shared object, a DLL), never closed: the programs load one only
// when they need it and end soon after. The entry's address, or nullptr with the system's words
// for why in `failure`.
void* ModuleEntry(const std::filesystem::path& module, const char* entry, std::string& failure);

}  // namespace velbrin::platform
