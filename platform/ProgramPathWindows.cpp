#include <windows.h>

#include <vector>

#include "platform/ProgramPath.h"
#include "platform/WindowsText.h"

namespace velbrin::platform {

std::string ProgramPath() {
  std::vector<wchar_t> program(MAX_PATH);
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0) {
      return {};
    }
    if (length < program.size()) {
      return Utf8FromWide({program.data(), length});
    }
    program.resize(program.size() * 2);
  }
}

void NoteProgramName(const char*) {}

}  // namespace velbrin::platform
