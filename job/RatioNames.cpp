#include "job/RatioNames.h"

#include "job/NamedValues.h"

namespace velbrin {
namespace {

constexpr std::array kRatios{
    Named<RatioMode>{"8:4", RatioMode::FourBit},
    Named<RatioMode>{"8:2", RatioMode::TwoBit},
};

}  // namespace

std::optional<RatioMode> RatioFromName(std::string_view name) {
  return ValueNamed(kRatios, name);
}

std::string_view RatioName(RatioMode ratio) {
  return NameOf(kRatios, ratio);
}

std::vector<std::string_view> RatioNameList() {
  return NamesOf(kRatios);
}

}  // namespace velbrin
