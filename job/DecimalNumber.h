#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

namespace velbrin {

// Why a command-line number was refused.
enum class NumberRefusal {
  NotDecimalDigits,  // empty, a sign, a space, "0x7D0", a letter...
  OutOfRange,        // digits whose value is above the largest allowed
};

// A count typed on the command line, in decimal digits only: no sign, no base prefix, and a
// leading zero does not make it octal ("010000" is ten thousand), so that a build script's value
// means what it reads as.
std::variant<std::uint64_t, NumberRefusal> ParseDecimalNumber(std::string_view text,
                                                              std::uint64_t largest = UINT64_MAX);

}  // namespace velbrin
