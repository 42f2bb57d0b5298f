#pragma once

#include <span>
#include <vector>

#include "job/RunOutcome.h"
#include "platform/Message.h"

namespace velbrin {

// "以下文件未能写入:" and a line for each output not written, with the system's reason: the one
// report of a failed write wherever a completion is shown. Nothing when every output was written.
void AddUnwrittenOutputs(std::span<const OutputResult> outputs,
                         std::vector<platform::Message>& lines);

// The same lines as one message; empty when every output was written.
platform::Message UnwrittenOutputs(std::span<const OutputResult> outputs);

}  // namespace velbrin
