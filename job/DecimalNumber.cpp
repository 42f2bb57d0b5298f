/*
 * Checks the characters before converting, because from_chars alone would stop at the letter in
 * "12x" and accept 12.
 */
#include "job/DecimalNumber.h"

#include <algorithm>
#include <charconv>

namespace velbrin {

std::variant<std::uint64_t, NumberRefusal> ParseDecimalNumber(std::string_view text,
                                                              std::uint64_t largest) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit)) {
    return NumberRefusal::NotDecimalDigits;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // On overflow from_chars leaves value at 0, which would pass the comparison with largest, so the
  // error code is tested too.
  if (error == std::errc::result_out_of_range || value > largest) {
    return NumberRefusal::OutOfRange;
  }
  return value;
}

}  // namespace velbrin
