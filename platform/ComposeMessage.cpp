#include "platform/ComposeMessage.h"

#include <charconv>

namespace velbrin::platform {

std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values) {
  // Room for each value once, so that a line is not moved as it grows.
  std::size_t room = text.size();
  for (const std::string& value : values) {
    room += value.size();
  }
  std::string filled;
  filled.reserve(room);
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) {
      break;
    }
    filled += text.substr(0, open);
    std::size_t index = 0;
    const char* end = text.data() + close;
    const auto parsed = std::from_chars(text.data() + open + 1, end, index);
    const bool known = parsed.ec == std::errc() && parsed.ptr == end && index < values.size();
    filled += known ? std::string_view(values[index]) : text.substr(open, close + 1 - open);
    text.remove_prefix(close + 1);
  }
  filled += text;
  return filled;
}

Message MessageText(std::string_view utf8Literal) {
  return Message(utf8Literal, {});
}

Message Compose(std::string_view utf8Template, std::initializer_list<MessageArgument> values) {
  return Message(utf8Template, std::vector<MessageArgument>(values));
}

}  // namespace velbrin::platform
