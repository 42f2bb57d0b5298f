#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "codec/Encoder.h"

namespace velbrin {

// The encoder of a name, "standard" or "optimal".
std::optional<Encoder> EncoderFromName(std::string_view name);

std::string_view EncoderName(Encoder encoder);

// Every name EncoderFromName knows, for the usage text.
std::vector<std::string_view> EncoderNameList();

}  // namespace velbrin
