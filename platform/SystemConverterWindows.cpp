// Windows' own converter, between code pages named "CPnnn" (and UTF-8), through UTF-16.
#include <windows.h>

#include <charconv>
#include <string_view>

#include "platform/SystemConverter.h"

namespace velbrin::platform {
namespace {

std::optional<UINT> CodePageNamed(std::string_view name) {
  if (name == "UTF-8") {
    return CP_UTF8;
  }
  UINT page = 0;
  if (!name.starts_with("CP") ||
      std::from_chars(name.data() + 2, name.data() + name.size(), page).ec != std::errc()) {
    return std::nullopt;
  }
  return page;
}

std::optional<std::wstring> ToWide(std::string_view text, UINT page, Unconvertible unconvertible) {
  const DWORD flags = unconvertible == Unconvertible::Refuse ? MB_ERR_INVALID_CHARS : 0;
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(page, flags, text.data(), size, nullptr, 0);
  if (length == 0) {
    return std::nullopt;
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(page, flags, text.data(), size, wide.data(), length);
  return wide;
}

std::optional<std::string> FromWide(std::wstring_view wide, UINT page,
                                    Unconvertible unconvertible) {
  // UTF-8 takes neither a replacement character nor the question whether one was used.
  const bool utf8 = page == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL replaced = FALSE;
  const int size = static_cast<int>(wide.size());
  const int length = ::WideCharToMultiByte(page, flags, wide.data(), size, nullptr, 0,
                                           utf8 ? nullptr : "?", utf8 ? nullptr : &replaced);
  if (length == 0 || (replaced && unconvertible == Unconvertible::Refuse)) {
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(page, flags, wide.data(), size, text.data(), length, utf8 ? nullptr : "?",
                        nullptr);
  return text;
}

}  // namespace

std::optional<std::string> ConvertBySystem(std::string_view text, const char* from, const char* to,
                                           Unconvertible unconvertible) {
  const std::optional<UINT> source = CodePageNamed(from);
  const std::optional<UINT> target = CodePageNamed(to);
  if (!source || !target) {
    return std::nullopt;
  }
  if (text.empty()) {
    return std::string();
  }
  const std::optional<std::wstring> wide = ToWide(text, *source, unconvertible);
  return wide ? FromWide(*wide, *target, unconvertible) : std::nullopt;
}

}  // namespace velbrin::platform
