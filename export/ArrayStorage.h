#pragma once

#include <string_view>

namespace velbrin {

// The storage keyword the arrays of a header or a bank are declared with, for one toolchain.
enum class ArrayStorage {
  Flash,    // "flash", the dialog's: CodeVisionAVR's keyword, which other compilers #define
  AvrGcc,   // avr-gcc's GNU C named address space, "const __flash"
  Progmem,  // avr-libc's attribute, for ISO C and C++ (Arduino): "const ... PROGMEM"
  Sdcc,     // SDCC's code memory, "const __code"
  Const,    // plain const data, for every other compiler
};

// How an array of that storage is declared: `before` the element type, `after` the brackets,
// and the line the declaration needs included first (empty for none).
struct StorageDeclaration {
  std::string_view before;
  std::string_view after;
  std::string_view include;
};

constexpr StorageDeclaration DeclarationOf(ArrayStorage storage) {
  switch (storage) {
    case ArrayStorage::AvrGcc:
      return {"const __flash ", "", ""};
    case ArrayStorage::Progmem:
      return {"const ", " PROGMEM", "#include <avr/pgmspace.h>"};
    case ArrayStorage::Sdcc:
      return {"const __code ", "", ""};
    case ArrayStorage::Const:
      return {"const ", "", ""};
    case ArrayStorage::Flash:
      break;
  }
  return {"flash ", "", ""};
}

}  // namespace velbrin
