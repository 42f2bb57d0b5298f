#include "cli/EncoderNames.h"

#include <array>

namespace velbrin::cli {
namespace {

struct EncoderRow {
  std::string_view name;
  Encoder encoder;
};

constexpr std::array kEncoders{
    EncoderRow{"standard", Encoder::Standard},
    EncoderRow{"optimal", Encoder::Optimal},
};

}  // namespace

std::optional<Encoder> EncoderFromName(std::string_view name) {
  for (const EncoderRow& row : kEncoders) {
    if (row.name == name) {
      return row.encoder;
    }
  }
  return std::nullopt;
}

std::string_view EncoderName(Encoder encoder) {
  for (const EncoderRow& row : kEncoders) {
    if (row.encoder == encoder) {
      return row.name;
    }
  }
  return "?";
}

std::vector<std::string_view> EncoderNameList() {
  std::vector<std::string_view> names;
  for (const EncoderRow& row : kEncoders) {
    names.push_back(row.name);
  }
  return names;
}

}  // namespace velbrin::cli
