/*
 * Loads a module by its wide path and looks up the entry, putting the module's path before the
 * system's words on failure.
 */
#include <windows.h>

#include "platform/LoadableModule.h"
#include "platform/WindowsText.h"

namespace velbrin::platform {
namespace {

std::string LastErrorText() {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system writes a pointer through this argument, hence the cast;
  // LocalFree must release it.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, ::GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string words = length > 0 ? Utf8FromWide({text, length}) : std::string();
  ::LocalFree(text);
  // System messages end in a line break.
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r')) {
    words.pop_back();
  }
  return words;
}

}  // namespace

void* ModuleEntry(const std::filesystem::path& module, const char* entry, std::string& failure) {
  HMODULE handle = ::LoadLibraryW(module.c_str());
  FARPROC found = handle != nullptr ? ::GetProcAddress(handle, entry) : nullptr;
  if (found == nullptr) {
    failure = Utf8FromWide(module.native()) + ": " + LastErrorText();
    return nullptr;
  }
  return reinterpret_cast<void*>(found);
}

}  // namespace velbrin::platform
