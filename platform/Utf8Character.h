#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velbrin::platform {

// One character read from the front of a text: its code point and its length in bytes, or why
// there is none, with the C library's conventions (EILSEQ for invalid bytes, EINVAL for a
// character cut off at the end).
struct DecodedCharacter {
  char32_t character = 0;
  std::size_t length = 0;
  int error = 0;
};

// A strict UTF-8 reading: no overlong forms, no surrogates, nothing above U+10FFFF.
DecodedCharacter DecodeUtf8(std::string_view text);

// The UTF-8 bytes of a code point, at most four; returns how many.
std::size_t EncodeUtf8(char32_t character, std::array<char, 4>& bytes);

// What a converter does with a character the target cannot hold, or with invalid bytes.
enum class Unconvertible {
  Refuse,   // nothing comes out
  Replace,  // each becomes '?', so that a message is never lost
};

// The text when it is valid UTF-8; with Replace, each invalid byte becomes '?'.
std::optional<std::string> CheckedUtf8(std::string_view text, Unconvertible unconvertible);

}  // namespace velbrin::platform
