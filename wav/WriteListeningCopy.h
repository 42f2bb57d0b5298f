#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/FileText.h"
#include "platform/MessageSink.h"
#include "platform/WriteResult.h"

namespace velbrin {

// The listening copy: a 44-byte PCM header (mono, 8 bits, 8000 samples/s) and the samples, no
// pad byte.
std::string FormatListeningCopy(std::span<const std::uint8_t> data);

// Writes `name` + ".out" in `folder`; on failure reports "wrong" to `sink`.
platform::WriteResult WriteListeningCopy(std::span<const std::uint8_t> data,
                                         const platform::FileText& name,
                                         const std::filesystem::path& folder,
                                         platform::MessageSink& sink);

}  // namespace velbrin
