#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/MessageSink.h"
#include "platform/OutputTarget.h"
#include "platform/WriteResult.h"

namespace velbrin {

// The listening copy: a 44-byte PCM header (mono, 8 bits, 8000 samples/s) and the samples, no
// pad byte.
std::string FormatListeningCopy(std::span<const std::uint8_t> data);

// Writes the copy to `target`; on failure reports "wrong" to `sink`.
platform::WriteResult WriteListeningCopy(std::span<const std::uint8_t> data,
                                         const platform::OutputTarget& target,
                                         platform::MessageSink& sink);

}  // namespace velbrin
