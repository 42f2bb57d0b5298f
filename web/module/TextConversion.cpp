// iconv for the WebAssembly build, in place of the C library's, which reads GBK but cannot write
// it: the platform layer converts GBK with its own table, and the locale's encoding with iconv,
// through these definitions, linked before the C library's. They convert between UTF-8, GBK and
// ASCII, the encodings the platform names (the page's locale is C.UTF-8), with the C library's
// conventions: EILSEQ for a character with no form in the target or an invalid one, left where it
// stands; EINVAL for one cut off at the end; E2BIG when the output is full.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/GbkTable.h"
#include "platform/Utf8Character.h"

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

using Decoded = platform::DecodedCharacter;

Decoded DecodeGbk(const unsigned char* in, std::size_t left) {
  const unsigned char lead = in[0];
  if (lead < 0x80) {
    return {lead, 1, 0};
  }
  if (lead < platform::kFirstLead || lead == 0xFF) {
    return {0, 0, EILSEQ};
  }
  if (left < 2) {
    return {0, 0, EINVAL};
  }
  const std::optional<char32_t> character = platform::GbkCharacter(lead, in[1]);
  return character ? Decoded{*character, 2, 0} : Decoded{0, 0, EILSEQ};
}

Decoded Decode(Encoding encoding, const unsigned char* in, std::size_t left) {
  switch (encoding) {
    case Encoding::Utf8:
      return platform::DecodeUtf8({reinterpret_cast<const char*>(in), left});
    case Encoding::Gbk:
      return DecodeGbk(in, left);
    case Encoding::Ascii:
      break;
  }
  return in[0] < 0x80 ? Decoded{in[0], 1, 0} : Decoded{0, 0, EILSEQ};
}

// The bytes of `character` in `encoding`, at most four; none when it has no form there.
std::size_t Encode(Encoding encoding, char32_t character, std::array<char, 4>& bytes) {
  if (character < 0x80) {
    bytes[0] = static_cast<char>(character);
    return 1;
  }
  if (encoding == Encoding::Ascii) {
    return 0;
  }
  if (encoding == Encoding::Gbk) {
    const std::optional<std::uint16_t> code = platform::GbkCodeOf(character);
    if (!code) {
      return 0;
    }
    bytes = {static_cast<char>(*code >> 8), static_cast<char>(*code & 0xFF), 0, 0};
    return 2;
  }
  return platform::EncodeUtf8(character, bytes);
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
    std::array<char, 4> encoded{};
    const std::size_t length = Encode(conversion.to, decoded.character, encoded);
    if (length == 0) {
      errno = EILSEQ;
      return static_cast<std::size_t>(-1);
    }
    if (length > *outLeft) {
      errno = E2BIG;
      return static_cast<std::size_t>(-1);
    }
    std::copy_n(encoded.begin(), length, *out);
    *out += length;
    *outLeft -= length;
    *in += decoded.length;
    *inLeft -= decoded.length;
  }
  return 0;
}

}  // extern "C"
