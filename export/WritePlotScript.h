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

// A MATLAB script that plots the values as a red line over their index (t and y).
std::string FormatPlotScript(std::span<const std::uint8_t> data);

// Writes `name` + ".m" in `folder`; on failure reports "创建文件m失败!\n" to `sink`.
platform::WriteResult WritePlotScript(std::span<const std::uint8_t> data,
                                      const platform::FileText& name,
                                      const std::filesystem::path& folder,
                                      platform::MessageSink& sink);

}  // namespace velbrin
