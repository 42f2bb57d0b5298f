#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Message.h"
#include "platform/OutputTarget.h"
#include "platform/WriteResult.h"

namespace velbrin {

// A MATLAB script that plots the values as a red line over their index (t and y).
std::string FormatPlotScript(std::span<const std::uint8_t> data);

// Writes the script to `target`; the result says whether it was written, and why not.
platform::WriteResult WritePlotScript(std::span<const std::uint8_t> data,
                                      const platform::OutputTarget& target);

// The line a console shows for a script not written: "创建文件m失败!\n".
platform::Message PlotScriptFailureLine();

}  // namespace velbrin
