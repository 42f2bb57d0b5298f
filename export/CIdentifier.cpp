#include "export/CIdentifier.h"

#include <algorithm>
#include <array>
#include <span>

namespace velbrin {
namespace {

// Words a C compiler will not take as a name, in three groups.
constexpr std::array<std::string_view, 32> kOriginalKeywords{
    "auto",   "break",  "case",     "char",   "const",    "continue", "default",  "do",
    "double", "else",   "enum",     "extern", "float",    "for",      "goto",     "if",
    "int",    "long",   "register", "return", "short",    "signed",   "sizeof",   "static",
    "struct", "switch", "typedef",  "union",  "unsigned", "void",     "volatile", "while",
};

// Added from C99 to C23.
constexpr std::array<std::string_view, 27> kLaterKeywords{
    "_Alignas",       "_Alignof",      "_Atomic",       "_BitInt",  "_Bool",         "_Complex",
    "_Decimal128",    "_Decimal32",    "_Decimal64",    "_Generic", "_Imaginary",    "_Noreturn",
    "_Static_assert", "_Thread_local", "alignas",       "alignof",  "bool",          "constexpr",
    "false",          "inline",        "nullptr",       "restrict", "static_assert", "thread_local",
    "true",           "typeof",        "typeof_unqual",
};

// The memory qualifiers of the AVR compilers the headers are written for ("flash" opens the
// array).
constexpr std::array<std::string_view, 2> kMemoryQualifiers{"flash", "eeprom"};

bool Contains(std::span<const std::string_view> words, std::string_view name) {
  return std::find(words.begin(), words.end(), name) != words.end();
}

bool IsReservedWord(std::string_view name) {
  return Contains(kOriginalKeywords, name) || Contains(kLaterKeywords, name) ||
         Contains(kMemoryQualifiers, name);
}

bool IsIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierChar(char c) {
  return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

}  // namespace

bool IsCIdentifier(std::string_view name) {
  if (name.empty() || !IsIdentifierStart(name.front())) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), IsIdentifierChar) && !IsReservedWord(name);
}

}  // namespace velbrin
