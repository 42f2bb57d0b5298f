#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "codec/ConversionRun.h"
#include "platform/LocalTime.h"
#include "platform/MessageSink.h"

namespace velbrin {

// The C header for one array: file information, the ratio and size comments, the "size_" and
// "valpred_" defines and a "flash unsigned char" initialiser. GBK, CR LF line breaks.
std::string FormatHeaderFile(std::span<const std::uint8_t> data, std::string_view gbkName,
                             const ConversionRun& run, const platform::ClockReading& time);

// Reads the clock once and writes `name` + ".h" in `folder` from SharedRun(); on failure
// reports "创建文件失败!\n" and returns false.
bool WriteHeaderFile(std::span<const std::uint8_t> data, std::string_view gbkName,
                     const std::filesystem::path& folder, platform::MessageSink& sink);

}  // namespace velbrin
