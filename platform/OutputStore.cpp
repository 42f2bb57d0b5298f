#include "platform/OutputStore.h"

#include <system_error>
#include <utility>

namespace velbrin::platform {

WriteResult OutputStore::Put(const OutputTarget& target, std::string content) {
  if (!target.spelt()) {
    return {target.file(), false, std::make_error_code(std::errc::illegal_byte_sequence)};
  }
  return PutFile(target.file(), std::move(content));
}

}  // namespace velbrin::platform
