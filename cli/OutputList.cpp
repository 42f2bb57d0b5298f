#include "cli/OutputList.h"

#include "cli/ConsoleText.h"
#include "cli/ShownName.h"
#include "job/OutputNames.h"

namespace velbrin::cli {

std::string SelectOutputs(std::string_view list, RunSettings& settings) {
  OutputSet selected = OutputSet::None();
  if (const std::optional<std::string_view> unknown = SelectOutputList(list, selected)) {
    return Localized("unknown output \"{0}\" (known: {1})",
                     {ShownName(*unknown), OutputNameList()});
  }
  settings.outputs = selected;
  return {};
}

std::string DefaultOutputList() {
  std::string names;
  for (const OutputRow& row : kOutputs) {
    if (row.byDefault) {
      names += (names.empty() ? "" : ",") + std::string(row.token);
    }
  }
  return names;
}

}  // namespace velbrin::cli
