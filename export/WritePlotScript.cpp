#include "export/WritePlotScript.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "export/AppendDecimal.h"
#include "platform/ComposeMessage.h"
#include "platform/TextEncoding.h"

namespace velbrin {
namespace {

// "0 " to "255 ": every value is followed by a space, the last one too.
struct ValueText {
  std::array<char, 4> text{};
  std::uint8_t size = 0;
};

constexpr auto kValueTexts = [] {
  std::array<ValueText, 256> table{};
  for (std::size_t value = 0; value < table.size(); ++value) {
    ValueText& entry = table[value];
    auto push = [&entry](std::size_t digit) {
      entry.text[entry.size++] = static_cast<char>('0' + digit);
    };
    if (value >= 100) {
      push(value / 100);
    }
    if (value >= 10) {
      push(value / 10 % 10);
    }
    push(value % 10);
    entry.text[entry.size++] = ' ';
  }
  return table;
}();

constexpr std::string_view kRangeStart = "t=0:1:";
constexpr std::string_view kListStart = ";\r\ny=[";
constexpr std::string_view kPlot = "];\r\nplot(t,y,'r');";

}  // namespace

std::string FormatPlotScript(std::span<const std::uint8_t> data) {
  constexpr std::size_t kFixedBytes = 64;
  std::string out;
  out.reserve(kFixedBytes + 4 * data.size());
  out += kRangeStart;
  // The last index: -1 for no values, an empty range.
  AppendDecimal(out, static_cast<std::int64_t>(data.size()) - 1);
  out += kListStart;
  // Values go through a local buffer in blocks: four bytes are copied for each, its length kept.
  constexpr std::size_t kBlockValues = 256;
  std::array<char, kBlockValues * 4> block;
  for (; !data.empty(); data = data.subspan(std::min(data.size(), kBlockValues))) {
    char* at = block.data();
    for (std::uint8_t value : data.first(std::min(data.size(), kBlockValues))) {
      const ValueText& entry = kValueTexts[value];
      std::memcpy(at, entry.text.data(), entry.text.size());
      at += entry.size;
    }
    out.append(block.data(), at);
  }
  out += kPlot;
  return out;
}

platform::Message PlotScriptFailureLine() {
  return platform::MessageText("创建文件m失败!\n");
}

}  // namespace velbrin
