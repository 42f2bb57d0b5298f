/*
 * One table pairs each rate with its name, and the lookups in both directions and the list of
 * names all read it, so they cannot disagree.
 */
#include "job/CodingRateNames.h"

#include "job/NamedValues.h"

namespace velbrin {
namespace {

constexpr std::array kRates{
    Named<CodingRate>{"8000", CodingRate::Full},
    Named<CodingRate>{"6000", CodingRate::ThreeQuarters},
    Named<CodingRate>{"4000", CodingRate::Half},
};

}  // namespace

std::optional<CodingRate> CodingRateFromName(std::string_view name) {
  return ValueNamed(kRates, name);
}

std::string_view CodingRateName(CodingRate rate) {
  return NameOf(kRates, rate);
}

std::vector<std::string_view> CodingRateNameList() {
  return NamesOf(kRates);
}

}  // namespace velbrin
