/*
 * Looks an entry up with dlopen and dlsym.
 */
#include <dlfcn.h>

#include "platform/LoadableModule.h"

namespace velbrin::platform {

void* ModuleEntry(const std::filesystem::path& module, const char* entry, std::string& failure) {
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* found = handle != nullptr ? ::dlsym(handle, entry) : nullptr;
  if (found == nullptr) {
    const char* why = ::dlerror();
    // dlerror has nothing to say when a symbol's address is itself null.
    failure = why != nullptr ? why : entry;
  }
  return found;
}

}  // namespace velbrin::platform
