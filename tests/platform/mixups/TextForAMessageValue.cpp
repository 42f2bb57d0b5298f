// Text of unknown encoding as a message's value.
#include "platform/ComposeMessage.h"

velbrin::platform::Message Untyped(const std::string& name) {
  return velbrin::platform::Compose("{0}: {1}", {name, 1});
}
