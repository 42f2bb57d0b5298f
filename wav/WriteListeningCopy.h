#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Message.h"

namespace velbrin {

// The listening copy: a 44-byte PCM header (mono, 8 bits, 8000 samples/s) and the samples, no
// pad byte.
std::string FormatListeningCopy(std::span<const std::uint8_t> data);

// The line a console shows for a copy not written: "wrong".
platform::Message ListeningCopyFailureLine();

}  // namespace velbrin
