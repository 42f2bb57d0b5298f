// iconv for the WebAssembly build, in place of the C library's, which reads GBK but cannot write
// it: the platform layer converts with iconv as on every other system, and these definitions are
// linked before the C library's. They convert between UTF-8, GBK and ASCII, the encodings the
// platform names (the page's locale is C.UTF-8), with the C library's conventions: EILSEQ for a
// character with no form in the target or an invalid one, left where it stands; EINVAL for one
// cut off at the end; E2BIG when the output is full.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "GbkTable.h"

namespace velbrin::web {
namespace {

enum class Encoding { Utf8, Gbk, Ascii };

struct Conversion {
  Encoding from;
  Encoding to;
};

constexpr std::array kConversions{
    Conversion{Encoding::Utf8, Encoding::Utf8},   Conversion{Encoding::Utf8, Encoding::Gbk},
    Conversion{Encoding::Utf8, Encoding::Ascii},  Conversion{Encoding::Gbk, Encoding::Utf8},
    Conversion{Encoding::Gbk, Encoding::Gbk},     Conversion{Encoding::Gbk, Encoding::Ascii},
    Conversion{Encoding::Ascii, Encoding::Utf8},  Conversion{Encoding::Ascii, Encoding::Gbk},
    Conversion{Encoding::Ascii, Encoding::Ascii},
};

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
  });
}

std::optional<Encoding> EncodingNamed(std::string_view name) {
  if (SameName(name, "UTF-8") || SameName(name, "UTF8")) {
    return Encoding::Utf8;
  }
  if (SameName(name, "GBK") || SameName(name, "CP936")) {
    return Encoding::Gbk;
  }
  if (SameName(name, "ASCII") || SameName(name, "ANSI_X3.4-1968") || SameName(name, "US-ASCII")) {
    return Encoding::Ascii;
  }
  return std::nullopt;
}

// One character read: its code point and its length, or why there is none.
struct Decoded {
  char32_t character = 0;
  std::size_t length = 0;
  int error = 0;  // EILSEQ or EINVAL when there is no character
};

Decoded DecodeUtf8(const unsigned char* in, std::size_t left) {
  const unsigned char lead = in[0];
  if (lead < 0x80) {
    return {lead, 1, 0};
  }
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4) {
    return {0, 0, EILSEQ};
  }
  char32_t character = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i == left) {
      return {0, 0, EINVAL};
    }
    if ((in[i] & 0xC0) != 0x80) {
      return {0, 0, EILSEQ};
    }
    character = character << 6 | (in[i] & 0x3F);
  }
  constexpr std::array<char32_t, 5> kLeast{0, 0, 0x80, 0x800, 0x10000};
  if (character < kLeast[length] || character > 0x10FFFF ||
      (character >= 0xD800 && character <= 0xDFFF)) {
    return {0, 0, EILSEQ};
  }
  return {character, length, 0};
}

Decoded DecodeGbk(const unsigned char* in, std::size_t left) {
  const unsigned char lead = in[0];
  if (lead < 0x80) {
    return {lead, 1, 0};
  }
  if (lead < kFirstLead || lead == 0xFF) {
    return {0, 0, EILSEQ};
  }
  if (left < 2) {
    return {0, 0, EINVAL};
  }
  const unsigned char trail = in[1];
  if (trail < kFirstTrail || trail == 0xFF) {
    return {0, 0, EILSEQ};
  }
  const char32_t character = GbkToUnicode()[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
  return character == 0 ? Decoded{0, 0, EILSEQ} : Decoded{character, 2, 0};
}

Decoded Decode(Encoding encoding, const unsigned char* in, std::size_t left) {
  switch (encoding) {
    case Encoding::Utf8:
      return DecodeUtf8(in, left);
    case Encoding::Gbk:
      return DecodeGbk(in, left);
    case Encoding::Ascii:
      break;
  }
  return in[0] < 0x80 ? Decoded{in[0], 1, 0} : Decoded{0, 0, EILSEQ};
}

// GBK's codes by character, sorted, made from the table once.
const std::vector<std::pair<char32_t, std::uint16_t>>& GbkCodes() {
  static const auto codes = [] {
    std::vector<std::pair<char32_t, std::uint16_t>> made;
    const auto& characters = GbkToUnicode();
    for (std::size_t at = 0; at < kGbkCodes; ++at) {
      if (characters[at] != 0) {
        const auto code = (kFirstLead + at / kTrails) << 8 | (kFirstTrail + at % kTrails);
        made.emplace_back(characters[at], static_cast<std::uint16_t>(code));
      }
    }
    std::sort(made.begin(), made.end());
    return made;
  }();
  return codes;
}

// The bytes of `character` in `encoding`, at most four; none when it has no form there.
std::size_t Encode(Encoding encoding, char32_t character, std::array<unsigned char, 4>& bytes) {
  if (character < 0x80) {
    bytes[0] = static_cast<unsigned char>(character);
    return 1;
  }
  if (encoding == Encoding::Ascii) {
    return 0;
  }
  if (encoding == Encoding::Gbk) {
    const auto& codes = GbkCodes();
    const auto found = std::lower_bound(codes.begin(), codes.end(),
                                        std::pair<char32_t, std::uint16_t>{character, 0});
    if (found == codes.end() || found->first != character) {
      return 0;
    }
    bytes = {static_cast<unsigned char>(found->second >> 8),
             static_cast<unsigned char>(found->second & 0xFF), 0, 0};
    return 2;
  }
  const std::size_t length = character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
  constexpr std::array<unsigned char, 5> kLeadMarks{0, 0, 0xC0, 0xE0, 0xF0};
  for (std::size_t i = length; i-- > 1;) {
    bytes[i] = static_cast<unsigned char>(0x80 | (character & 0x3F));
    character >>= 6;
  }
  bytes[0] = static_cast<unsigned char>(kLeadMarks[length] | character);
  return length;
}

}  // namespace
}  // namespace velbrin::web

extern "C" {

iconv_t iconv_open(const char* to, const char* from) {
  using namespace velbrin::web;
  const auto source = EncodingNamed(from);
  const auto target = EncodingNamed(to);
  for (const Conversion& conversion : kConversions) {
    if (source == conversion.from && target == conversion.to) {
      return const_cast<Conversion*>(&conversion);
    }
  }
  errno = EINVAL;
  return reinterpret_cast<iconv_t>(-1);
}

int iconv_close(iconv_t) {
  return 0;
}

std::size_t iconv(iconv_t handle, char** in, std::size_t* inLeft, char** out,
                  std::size_t* outLeft) {
  using namespace velbrin::web;
  if (in == nullptr || *in == nullptr) {
    return 0;  // stateless: nothing to reset or flush
  }
  const auto& conversion = *static_cast<const Conversion*>(handle);
  while (*inLeft > 0) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(*in);
    const Decoded decoded = Decode(conversion.from, bytes, *inLeft);
    if (decoded.error != 0) {
      errno = decoded.error;
      return static_cast<std::size_t>(-1);
    }
    std::array<unsigned char, 4> encoded{};
    const std::size_t length = Encode(conversion.to, decoded.character, encoded);
    if (length == 0) {
      errno = EILSEQ;
      return static_cast<std::size_t>(-1);
    }
    if (length > *outLeft) {
      errno = E2BIG;
      return static_cast<std::size_t>(-1);
    }
    std::copy_n(encoded.begin(), length, reinterpret_cast<unsigned char*>(*out));
    *out += length;
    *outLeft -= length;
    *in += decoded.length;
    *inLeft -= decoded.length;
  }
  return 0;
}

}  // extern "C"
