#include "job/EncoderNames.h"

#include "job/NamedValues.h"

namespace velbrin {
namespace {

constexpr std::array kEncoders{
    Named<Encoder>{"standard", Encoder::Standard},
    Named<Encoder>{"optimal", Encoder::Optimal},
};

}  // namespace

std::optional<Encoder> EncoderFromName(std::string_view name) {
  return ValueNamed(kEncoders, name);
}

std::string_view EncoderName(Encoder encoder) {
  return NameOf(kEncoders, encoder);
}

std::vector<std::string_view> EncoderNameList() {
  return NamesOf(kEncoders);
}

}  // namespace velbrin
