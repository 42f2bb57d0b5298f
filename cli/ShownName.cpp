#include "cli/ShownName.h"

#include <cstdint>
#include <cstdio>

namespace velbrin::cli {
namespace {

bool IsAsciiControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7f;
}

// The length of the UTF-8 sequence at the start of `text` that a terminal takes as a control or
// a line break: C1 (C2 80 to C2 9F), U+2028 and U+2029 (E2 80 A8, E2 80 A9); 0 for none.
std::size_t BreakingSequenceAt(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (text.size() >= 2 && byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) {
    return 2;
  }
  if (text.size() >= 3 && byte(0) == 0xE2 && byte(1) == 0x80 &&
      (byte(2) == 0xA8 || byte(2) == 0xA9)) {
    return 3;
  }
  return 0;
}

// The length of the valid UTF-8 sequence at the start of `text`; 0 when it is not one.
std::size_t Utf8SequenceAt(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  std::uint32_t least = 0;
  if (lead < 0x80) {
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  std::uint32_t code = lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) {
      return 0;
    }
    code = code << 6 | (next & 0x3f);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code >= least && code <= 0x10FFFF && !surrogate ? length : 0;
}

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceAt(text);
    if (length == 0) {
      return false;
    }
    text.remove_prefix(length);
  }
  return true;
}

// How many bytes at the start of `text` are one character to escape; 0 for a plain one. The UTF-8
// sequences count only in UTF-8 text: in GBK the same bytes are a Chinese character.
std::size_t EscapedAt(std::string_view text, bool utf8) {
  if (IsAsciiControl(static_cast<unsigned char>(text[0]))) {
    return 1;
  }
  return utf8 ? BreakingSequenceAt(text) : 0;
}

// Bash's $'...' escape of one byte: the C names where there is one, octal otherwise.
std::string EscapeOf(unsigned char byte) {
  switch (byte) {
    case '\a':
      return "\\a";
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\v':
      return "\\v";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    default: {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      return octal;
    }
  }
}

}  // namespace

bool HasLineBreakingCharacter(std::string_view text) {
  const bool utf8 = IsUtf8(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (EscapedAt(text.substr(i), utf8) > 0) {
      return true;
    }
  }
  return false;
}

std::string ShownName(std::string_view name) {
  if (!HasLineBreakingCharacter(name)) {
    return std::string(name);
  }
  const bool utf8 = IsUtf8(name);
  std::string shown;
  bool quoting = false;   // inside '...'
  bool escaping = false;  // inside $'...'
  while (!name.empty()) {
    if (const std::size_t length = EscapedAt(name, utf8); length > 0) {
      shown += quoting ? "'$'" : escaping ? "" : "$'";
      quoting = false;
      escaping = true;
      for (std::size_t i = 0; i < length; ++i) {
        shown += EscapeOf(static_cast<unsigned char>(name[i]));
      }
      name.remove_prefix(length);
      continue;
    }
    shown += escaping ? "''" : quoting ? "" : "'";
    escaping = false;
    quoting = true;
    shown += name.front() == '\'' ? std::string("'\\''") : std::string(1, name.front());
    name.remove_prefix(1);
  }
  return shown + "'";
}

}  // namespace velbrin::cli
