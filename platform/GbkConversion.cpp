#include "platform/GbkConversion.h"

#include <array>

#include "platform/GbkTable.h"

namespace velbrin::platform {
namespace {

// The GBK character at the front of a text, or none. The bytes it takes: a lead byte 0x81..0xFE
// and a trail byte 0x40..0xFE other than 0x7F; what is not one is passed over a byte at a time,
// so that a stray lead byte does not take a newline with it.
struct GbkCharacterRead {
  std::optional<char32_t> character;
  std::size_t length = 1;
};

GbkCharacterRead ReadGbk(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) {
    return {lead, 1};
  }
  if (text.size() < 2 || lead < kFirstLead || lead == 0xFF) {
    return {std::nullopt, 1};
  }
  const auto trail = static_cast<unsigned char>(text[1]);
  const bool shapedAsTrail = trail >= kFirstTrail && trail != 0x7F && trail != 0xFF;
  return {GbkCharacter(lead, trail), shapedAsTrail ? std::size_t{2} : std::size_t{1}};
}

// Walks a GBK text, handing each character and its bytes to `take`; false when a character is
// refused.
template <typename Take>
bool WalkGbk(std::string_view gbk, Unconvertible unconvertible, std::string& out, Take take) {
  while (!gbk.empty()) {
    const GbkCharacterRead read = ReadGbk(gbk);
    if (!read.character) {
      if (unconvertible == Unconvertible::Refuse) {
        return false;
      }
      out.push_back('?');
    } else {
      take(*read.character, gbk.substr(0, read.length));
    }
    gbk.remove_prefix(read.length);
  }
  return true;
}

// Appends the GBK bytes of a decoded character; false for invalid bytes or a character GBK lacks.
bool AppendGbk(const DecodedCharacter& decoded, std::string& gbk) {
  if (decoded.error != 0) {
    return false;
  }
  if (decoded.character < 0x80) {
    gbk.push_back(static_cast<char>(decoded.character));
    return true;
  }
  const std::optional<std::uint16_t> code = GbkCodeOf(decoded.character);
  if (!code) {
    return false;
  }
  gbk.push_back(static_cast<char>(*code >> 8));
  gbk.push_back(static_cast<char>(*code & 0xFF));
  return true;
}

}  // namespace

std::optional<std::string> GbkTextToUtf8(std::string_view gbk, Unconvertible unconvertible) {
  std::string utf8;
  utf8.reserve(gbk.size() * 3 / 2);
  const bool whole = WalkGbk(gbk, unconvertible, utf8, [&](char32_t character, std::string_view) {
    std::array<char, 4> bytes{};
    utf8.append(bytes.data(), EncodeUtf8(character, bytes));
  });
  return whole ? std::optional<std::string>(std::move(utf8)) : std::nullopt;
}

std::optional<std::string> CheckedGbk(std::string_view gbk, Unconvertible unconvertible) {
  std::string checked;
  checked.reserve(gbk.size());
  const bool whole = WalkGbk(gbk, unconvertible, checked,
                             [&](char32_t, std::string_view bytes) { checked.append(bytes); });
  return whole ? std::optional<std::string>(std::move(checked)) : std::nullopt;
}

std::optional<std::string> Utf8TextToGbk(std::string_view utf8, Unconvertible unconvertible) {
  std::string gbk;
  gbk.reserve(utf8.size());
  while (!utf8.empty()) {
    const DecodedCharacter decoded = DecodeUtf8(utf8);
    if (!AppendGbk(decoded, gbk)) {
      if (unconvertible == Unconvertible::Refuse) {
        return std::nullopt;
      }
      gbk.push_back('?');
    }
    utf8.remove_prefix(decoded.error != 0 ? 1 : decoded.length);
  }
  return gbk;
}

}  // namespace velbrin::platform
