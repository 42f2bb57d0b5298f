#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Message.h"

namespace velbrin {

// A MATLAB script that plots the values as a red line over their index (t and y).
std::string FormatPlotScript(std::span<const std::uint8_t> data);

// The line a console shows for a script not written: "创建文件m失败!\n".
platform::Message PlotScriptFailureLine();

}  // namespace velbrin
