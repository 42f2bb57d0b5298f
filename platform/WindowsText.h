#pragma once

// Windows only: the system's UTF-16 and the program's UTF-8, and its errors in POSIX's terms.
#include <string>
#include <string_view>

namespace velbrin::platform {

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// Sets errno to the POSIX error closest to the thread's last Windows error.
void SetErrnoFromLastError();

}  // namespace velbrin::platform
