#include "cli/RatioNames.h"

#include <array>

namespace velbrin::cli {
namespace {

struct RatioRow {
  std::string_view name;
  RatioMode mode;
};

constexpr std::array kRatios{
    RatioRow{"8:4", RatioMode::FourBit},
    RatioRow{"8:2", RatioMode::TwoBit},
};

}  // namespace

std::optional<RatioMode> RatioFromName(std::string_view name) {
  for (const RatioRow& row : kRatios) {
    if (row.name == name) {
      return row.mode;
    }
  }
  return std::nullopt;
}

std::string_view RatioName(RatioMode ratio) {
  for (const RatioRow& row : kRatios) {
    if (row.mode == ratio) {
      return row.name;
    }
  }
  return "?";
}

std::vector<std::string_view> RatioNameList() {
  std::vector<std::string_view> names;
  for (const RatioRow& row : kRatios) {
    names.push_back(row.name);
  }
  return names;
}

}  // namespace velbrin::cli
