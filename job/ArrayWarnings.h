#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/LargestAvrObject.h"
#include "platform/FileText.h"
#include "platform/Message.h"

namespace velbrin {

// What a firmware engineer must hear about a header's array before it reaches the compiler: that
// it is empty (avr-gcc refuses an array of no elements) or larger than avr-gcc takes; nothing
// when the array is fine.
std::optional<platform::Message> ArrayWarning(const platform::FileText& name, std::size_t bytes);

// Adds ArrayWarning's text, if any, to `warnings`.
void WarnAboutArray(const platform::FileText& name, std::size_t bytes,
                    std::vector<platform::Message>& warnings);

// Adds to `warnings` that a near bank of `bytes` of codes passes AVR's near program memory and
// needs --far there, when it does; a 32-bit target takes it as it is.
void WarnAboutNearBank(std::string_view name, std::uint64_t bytes,
                       std::vector<platform::Message>& warnings);

// Adds to `warnings` that a far bank of `bytes` of codes passes what AVR's 24-bit far addresses
// reach, when it does, whatever flash size was given.
void WarnAboutFarBank(std::string_view name, std::uint64_t bytes,
                      std::vector<platform::Message>& warnings);

}  // namespace velbrin
