#include "job/TextEncodingNames.h"

#include "job/NamedValues.h"

namespace velbrin {
namespace {

constexpr std::array kTextEncodings{
    Named<platform::TextEncoding>{"gbk", platform::TextEncoding::Gbk},
    Named<platform::TextEncoding>{"utf-8", platform::TextEncoding::Utf8},
};

}  // namespace

std::optional<platform::TextEncoding> TextEncodingFromName(std::string_view name) {
  return ValueNamed(kTextEncodings, name);
}

std::vector<std::string_view> TextEncodingNameList() {
  return NamesOf(kTextEncodings);
}

}  // namespace velbrin
