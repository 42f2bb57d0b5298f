#include "cli/OutputList.h"

#include "job/OutputNames.h"

namespace velbrin::cli {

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
