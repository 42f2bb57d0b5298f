#pragma once

#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

namespace velbrin::platform {

// `value` with `decimals` digits after the point, in every locale the C one's form ("8.192");
// "nan" when it cannot be written.
inline std::string FixedDecimal(double value, int decimals) {
  std::array<char, 64> text{};
#if defined(__cpp_lib_to_chars)
  auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                    std::chars_format::fixed, decimals);
  return error == std::errc() ? std::string(text.data(), end) : "nan";
#else
  // A library without the floating-point to_chars (libc++ 14, the WebAssembly build's): its printf
  // rounds the exact value as to_chars does, and that build never leaves the "C" locale's point.
  const int length = std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  return length > 0 && static_cast<std::size_t>(length) < text.size()
             ? std::string(text.data(), static_cast<std::size_t>(length))
             : "nan";
#endif
}

}  // namespace velbrin::platform
