#include "platform/TextEncoding.h"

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
#include "platform/SystemConverter.h"
#include "platform/Utf8Character.h"

namespace velbrin::platform {
namespace {

constexpr const char* kGbk = "GBK";
constexpr const char* kUtf8 = "UTF-8";

// GBK, UTF-8 and every locale's encoding share ASCII, so a text of ASCII alone needs no
// converter: most names and many messages are, and opening one costs more than the conversion.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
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
  return ConvertBySystem(text, from, kUtf8, unconvertible);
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
  return ConvertBySystem(utf8, kUtf8, to, unconvertible);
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
