#include "platform/TextEncoding.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/GbkConversion.h"
#include "platform/Utf8Character.h"

namespace velbrin::platform {
namespace {

constexpr const char* kGbk = "GBK";
constexpr const char* kUtf8 = "UTF-8";
// What nl_langinfo calls the C locale's encoding: glibc's name, and the BSDs' and macOS's.
constexpr std::array<std::string_view, 2> kAsciiNames{"ANSI_X3.4-1968", "US-ASCII"};

struct IconvCloser {
  void operator()(iconv_t handle) const { iconv_close(handle); }
};
using IconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

IconvHandle OpenConverter(const char* from, const char* to) {
  iconv_t handle = iconv_open(to, from);
  if (handle == reinterpret_cast<iconv_t>(-1)) {
    return nullptr;
  }
  return IconvHandle(handle);
}

struct OpenedConverter {
  std::string from;
  std::string to;
  IconvHandle handle;
};

// Opening a converter costs more than converting a line, and the writers and the sinks convert
// many short texts between the same few encodings: each thread keeps the converters it opened
// (one per pair of encodings, so a handful), each reset to its initial state before it is used.
// nullptr when iconv knows no such conversion.
iconv_t ConverterFor(const char* from, const char* to) {
  thread_local std::vector<OpenedConverter> opened;
  auto found = std::find_if(opened.begin(), opened.end(), [&](const OpenedConverter& converter) {
    return converter.from == from && converter.to == to;
  });
  if (found == opened.end()) {
    IconvHandle handle = OpenConverter(from, to);
    if (!handle) {
      return nullptr;
    }
    found = opened.insert(opened.end(), OpenedConverter{from, to, std::move(handle)});
  }
  iconv(found->handle.get(), nullptr, nullptr, nullptr, nullptr);
  return found->handle.get();
}

// GBK, UTF-8 and every locale's encoding share ASCII, so a text of ASCII alone needs no
// converter: most names and many messages are, and opening one costs more than the conversion.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The bytes of the UTF-8 character that starts `text` by its lead byte; 1 for a stray byte.
std::size_t Utf8CharacterLength(const char* text, std::size_t left) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return length <= left ? length : 1;
}

// Runs one iconv conversion; with Replace, an unconvertible character becomes '?'.
std::optional<std::string> ConvertByIconv(std::string_view text, const char* from, const char* to,
                                          Unconvertible unconvertible) {
  iconv_t converter = ConverterFor(from, to);
  if (converter == nullptr) {
    return std::nullopt;
  }
  std::string result;
  std::string chunk(4 * text.size() + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* out = chunk.data();
    std::size_t outLeft = chunk.size();
    std::size_t rc = iconv(converter, &in, &inLeft, &out, &outLeft);
    int error = errno;
    result.append(chunk.data(), chunk.size() - outLeft);
    if (rc != static_cast<std::size_t>(-1) || error == E2BIG) {
      continue;
    }
    if (unconvertible == Unconvertible::Refuse) {
      return std::nullopt;
    }
    // A character that has no form in the target is replaced whole, not byte by byte.
    std::size_t skip = std::string_view(from) == kUtf8 ? Utf8CharacterLength(in, inLeft) : 1;
    result.push_back('?');
    in += skip;
    inLeft -= skip;
  }
  return result;
}

// The two encodings the program converts itself, whatever the C library has.
enum class OwnEncoding { Utf8, Gbk, None };

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

OwnEncoding OwnEncodingNamed(std::string_view name) {
  if (SameName(name, kUtf8) || SameName(name, "UTF8")) {
    return OwnEncoding::Utf8;
  }
  return SameName(name, kGbk) ? OwnEncoding::Gbk : OwnEncoding::None;
}

std::optional<std::string> ToUtf8(std::string_view text, const char* from,
                                  Unconvertible unconvertible) {
  switch (OwnEncodingNamed(from)) {
    case OwnEncoding::Utf8:
      return CheckedUtf8(text, unconvertible);
    case OwnEncoding::Gbk:
      return GbkTextToUtf8(text, unconvertible);
    case OwnEncoding::None:
      break;
  }
  return ConvertByIconv(text, from, kUtf8, unconvertible);
}

std::optional<std::string> FromUtf8(std::string_view utf8, const char* to,
                                    Unconvertible unconvertible) {
  switch (OwnEncodingNamed(to)) {
    case OwnEncoding::Utf8:
      return std::string(utf8);
    case OwnEncoding::Gbk:
      return Utf8TextToGbk(utf8, unconvertible);
    case OwnEncoding::None:
      break;
  }
  return ConvertByIconv(utf8, kUtf8, to, unconvertible);
}

// Through UTF-8: GBK and UTF-8 by the program's own table, any other encoding by iconv. GBK to
// GBK is only checked, so its bytes stay as they were.
std::optional<std::string> Convert(std::string_view text, const char* from, const char* to,
                                   Unconvertible unconvertible) {
  if (OwnEncodingNamed(from) == OwnEncoding::Gbk && OwnEncodingNamed(to) == OwnEncoding::Gbk) {
    return CheckedGbk(text, unconvertible);
  }
  const std::optional<std::string> utf8 = ToUtf8(text, from, unconvertible);
  if (!utf8) {
    return std::nullopt;
  }
  return FromUtf8(*utf8, to, unconvertible);
}

}  // namespace

std::optional<std::string> ConvertText(std::string_view text, const char* from, const char* to) {
  return Convert(text, from, to, Unconvertible::Refuse);
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
  if (IsAscii(utf8)) {
    return std::string(utf8);
  }
  return ConvertText(utf8, kUtf8, kGbk);
}

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
  if (IsAscii(gbk)) {
    return std::string(gbk);
  }
  return ConvertText(gbk, kGbk, kUtf8);
}

std::string Gbk(std::string_view utf8Literal) {
  // Never UTF-8 under GBK's name: a character GBK lacks shows as '?'.
  return *Utf8TextToGbk(utf8Literal, Unconvertible::Replace);
}

std::string Utf8ToLocaleShown(std::string_view utf8) {
  if (IsAscii(utf8)) {
    return std::string(utf8);
  }
  return Convert(utf8, kUtf8, LocaleEncoding(), Unconvertible::Replace).value_or(std::string(utf8));
}

std::string GbkToLocale(std::string_view gbk) {
  if (IsAscii(gbk)) {
    return std::string(gbk);
  }
  return Convert(gbk, kGbk, LocaleEncoding(), Unconvertible::Replace).value_or(std::string(gbk));
}

const char* LocaleEncoding() {
  // nl_langinfo answers for the C locale until the program has called setlocale(LC_ALL, "").
  const char* codeset = nl_langinfo(CODESET);
  return codeset == nullptr || *codeset == '\0' ? kUtf8 : codeset;
}

const char* OutsideEncoding() {
  // nl_langinfo answers for the C locale until the program has called setlocale(LC_ALL, "").
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || *codeset == '\0' ||
      std::find(kAsciiNames.begin(), kAsciiNames.end(), codeset) != kAsciiNames.end()) {
    return kUtf8;
  }
  return codeset;
}

std::optional<std::string> LocaleToUtf8(std::string_view text) {
  if (IsAscii(text)) {
    return std::string(text);
  }
  return ConvertText(text, OutsideEncoding(), kUtf8);
}

std::optional<std::string> LocaleToGbk(std::string_view text) {
  if (IsAscii(text)) {
    return std::string(text);
  }
  return ConvertText(text, OutsideEncoding(), kGbk);
}

std::optional<std::string> Utf8ToFileName(std::string_view utf8) {
  if (IsAscii(utf8)) {
    return std::string(utf8);
  }
  return ConvertText(utf8, kUtf8, OutsideEncoding());
}

std::optional<std::string> GbkToFileName(std::string_view gbk) {
  if (IsAscii(gbk)) {
    return std::string(gbk);
  }
  return ConvertText(gbk, kGbk, OutsideEncoding());
}

}  // namespace velbrin::platform
