#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Message.h"

namespace velbrin::platform {

// Messages made of a fixed text and some values are written as one template with numbered
// placeholders ("文件在 {0} 块中结束"), so that a translation may put the values where its
// language wants them. The template is the catalogue's key; the values are never translated
// unless they are messages themselves.

// The template with every "{N}" replaced by the N-th value; bytes are copied as they are.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values);

// A fixed message; the UTF-8 literal is the catalogue's key (xgettext keyword MessageText).
Message MessageText(std::string_view utf8Literal);

// A composed message: the UTF-8 template and its values (xgettext keyword Compose).
Message Compose(std::string_view utf8Template, std::initializer_list<MessageArgument> values);

// Marks a literal in a table as a message key; the table's user makes the message from it
// (xgettext keyword MessageId).
constexpr std::string_view MessageId(std::string_view utf8Literal) {
  return utf8Literal;
}

}  // namespace velbrin::platform
