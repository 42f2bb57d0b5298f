#include "cli/OutputList.h"

#include <array>
#include <cstdint>

namespace velbrin::cli {
namespace {

using OutputSwitch = std::int32_t RunSettings::*;

struct OutputRow {
  std::string_view name;
  OutputSwitch output;
};

// In the order the run writes them.
constexpr std::array kOutputs{
    OutputRow{"wav.h", &RunSettings::wavHeader},
    OutputRow{"wav.m", &RunSettings::wavPlot},
    OutputRow{"adpcm.h", &RunSettings::adpcmHeader},
    OutputRow{"adpcm.m", &RunSettings::adpcmPlot},
    OutputRow{"pcm.h", &RunSettings::pcmHeader},
    OutputRow{"pcm.m", &RunSettings::pcmPlot},
    OutputRow{"adpcm4.h", &RunSettings::adpcm4Header},
    OutputRow{"adpcm4.m", &RunSettings::adpcm4Plot},
    OutputRow{"out", &RunSettings::listeningCopy},
};

constexpr std::string_view kAll = "all";

void SetAll(RunSettings& settings, std::int32_t value) {
  for (const OutputRow& row : kOutputs) {
    settings.*row.output = value;
  }
}

// Switches on what `item` names; false when it names nothing.
bool Select(std::string_view item, RunSettings& settings) {
  if (item == kAll) {
    SetAll(settings, 1);
    return true;
  }
  for (const OutputRow& row : kOutputs) {
    if (row.name == item) {
      settings.*row.output = 1;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string SelectOutputs(std::string_view list, RunSettings& settings) {
  RunSettings selected = settings;
  SetAll(selected, 0);
  while (!list.empty()) {
    std::size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (!item.empty() && !Select(item, selected)) {
      return "unknown output \"" + std::string(item) + "\" (known: " + OutputNameList() + ")";
    }
  }
  settings = selected;
  return {};
}

std::string OutputNameList() {
  std::string names;
  for (const OutputRow& row : kOutputs) {
    names += std::string(row.name) + ",";
  }
  return names + std::string(kAll);
}

}  // namespace velbrin::cli
