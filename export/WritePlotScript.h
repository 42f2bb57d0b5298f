#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/MessageSink.h"
#include "platform/OutputTarget.h"
#include "platform/WriteResult.h"

namespace velbrin {

// A MATLAB script that plots the values as a red line over their index (t and y).
std::string FormatPlotScript(std::span<const std::uint8_t> data);

// Writes the script to `target`; on failure reports "创建文件m失败!\n" to `sink`.
platform::WriteResult WritePlotScript(std::span<const std::uint8_t> data,
                                      const platform::OutputTarget& target,
                                      platform::MessageSink& sink);

}  // namespace velbrin
