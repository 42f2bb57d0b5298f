#include "platform/Utf8Character.h"

#include <cerrno>

namespace velbrin::platform {

DecodedCharacter DecodeUtf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) {
    return {lead, 1, 0};
  }
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4) {
    return {0, 0, EILSEQ};
  }
  char32_t character = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i == text.size()) {
      return {0, 0, EINVAL};
    }
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) {
      return {0, 0, EILSEQ};
    }
    character = character << 6 | (next & 0x3F);
  }
  constexpr std::array<char32_t, 5> kLeast{0, 0, 0x80, 0x800, 0x10000};
  if (character < kLeast[length] || character > 0x10FFFF ||
      (character >= 0xD800 && character <= 0xDFFF)) {
    return {0, 0, EILSEQ};
  }
  return {character, length, 0};
}

std::size_t EncodeUtf8(char32_t character, std::array<char, 4>& bytes) {
  const std::size_t length = character < 0x80      ? 1
                             : character < 0x800   ? 2
                             : character < 0x10000 ? 3
                                                   : 4;
  constexpr std::array<unsigned char, 5> kLeadMarks{0, 0, 0xC0, 0xE0, 0xF0};
  for (std::size_t i = length; i-- > 1;) {
    bytes[i] = static_cast<char>(0x80 | (character & 0x3F));
    character >>= 6;
  }
  bytes[0] = static_cast<char>(kLeadMarks[length] | character);
  return length;
}

std::optional<std::string> CheckedUtf8(std::string_view text, Unconvertible unconvertible) {
  std::string checked;
  checked.reserve(text.size());
  while (!text.empty()) {
    const DecodedCharacter decoded = DecodeUtf8(text);
    if (decoded.error != 0 && unconvertible == Unconvertible::Refuse) {
      return std::nullopt;
    }
    const std::size_t length = decoded.error != 0 ? 1 : decoded.length;
    if (decoded.error != 0) {
      checked.push_back('?');
    } else {
      checked.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return checked;
}

}  // namespace velbrin::platform
