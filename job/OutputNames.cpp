#include "job/OutputNames.h"

namespace velbrin {
namespace {

constexpr std::string_view kAll = "all";

// The name the dialog and its users give an output, "adpcm_.h"; the listening copy has none
// that could be typed.
std::string DialogName(const OutputRow& row) {
  return std::string(row.prefix) + std::string(row.extension);
}

// Switches on what `item` names; false when it names nothing.
bool Select(std::string_view item, OutputSet& outputs) {
  if (item == kAll) {
    outputs = OutputSet::All();
    return true;
  }
  for (const OutputRow& row : kOutputs) {
    if (row.token == item || (!row.prefix.empty() && DialogName(row) == item)) {
      outputs.Set(row.output, true);
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::string_view> SelectOutputList(std::string_view list, OutputSet& outputs) {
  OutputSet selected = outputs;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (!item.empty() && !Select(item, selected)) {
      return item;
    }
  }
  outputs = selected;
  return std::nullopt;
}

std::string OutputNameList() {
  std::string names;
  for (const OutputRow& row : kOutputs) {
    names += std::string(row.token) + ",";
  }
  return names + std::string(kAll);
}

}  // namespace velbrin
