#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Message.h"
#include "platform/OutputTarget.h"
#include "platform/WriteResult.h"

namespace velbrin {

// The listening copy: a 44-byte PCM header (mono, 8 bits, 8000 samples/s) and the samples, no
// pad byte.
std::string FormatListeningCopy(std::span<const std::uint8_t> data);

// Writes the copy to `target`; the result says whether it was written, and why not.
platform::WriteResult WriteListeningCopy(std::span<const std::uint8_t> data,
                                         const platform::OutputTarget& target);

// The line a console shows for a copy not written: "wrong".
platform::Message ListeningCopyFailureLine();

}  // namespace velbrin
