/*
 * Turns output results into report lines: a heading, then an indented line for each failed output,
 * in the order given. The single-message form collects its lines through the appending one, so
 * both read alike.
 */
#include "job/UnwrittenOutputs.h"

#include <algorithm>

#include "platform/ComposeMessage.h"

namespace velbrin {
namespace {

// A file that was not written, and why in the system's words.
platform::Message UnwrittenLine(const OutputResult& output) {
  const platform::MessageArgument file = platform::MessageArgument::FileName(output.file);
  // Without a reason the name stands alone, with no empty parentheses after it.
  if (!output.reason) {
    return platform::Message::Layout("  {0}", {file});
  }
  return platform::Message::Layout("  {0} ({1})",
                                   {file, platform::MessageArgument::Reason(output.reason)});
}

}  // namespace

void AddUnwrittenOutputs(std::span<const OutputResult> outputs,
                         std::vector<platform::Message>& lines) {
  // Checked before anything is appended, so the heading never stands without a file under it; an
  // empty span counts as all written.
  if (std::all_of(outputs.begin(), outputs.end(),
                  [](const OutputResult& output) { return output.written; })) {
    return;
  }
  lines.push_back(platform::MessageText("以下文件未能写入:"));
  for (const OutputResult& output : outputs) {
    if (!output.written) {
      lines.push_back(UnwrittenLine(output));
    }
  }
}

platform::Message UnwrittenOutputs(std::span<const OutputResult> outputs) {
  std::vector<platform::Message> lines;
  AddUnwrittenOutputs(outputs, lines);
  return lines.empty() ? platform::Message() : platform::Message::Lines(std::move(lines));
}

}  // namespace velbrin
