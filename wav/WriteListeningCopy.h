#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/MessageSink.h"
#include "platform/WriteResult.h"
#include "platform/TextEncoding.h"

namespace velbrin {

// The listening copy: a 44-byte PCM header (mono, 8 bits, 8000 samples/s) and the samples, no
// pad byte.
std::string FormatListeningCopy(std::span<const std::uint8_t> data);

// Writes `name` + ".out" in `folder`; on failure reports "wrong" to `sink`. With `nameEncoding`
// UTF-8 the name is UTF-8 text.
platform::WriteResult WriteListeningCopy(std::span<const std::uint8_t> data, std::string_view gbkName,
                        const std::filesystem::path& folder, platform::MessageSink& sink,
                        platform::TextEncoding nameEncoding = platform::TextEncoding::Gbk);

}  // namespace velbrin
