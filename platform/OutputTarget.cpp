#include "platform/OutputTarget.h"

#include <optional>
#include <string>

#include "platform/NamePath.h"
#include "platform/TextEncoding.h"

namespace velbrin::platform {

OutputTarget OutputTarget::Of(const std::filesystem::path& folder, const FileText& stem,
                              std::string_view extension) {
  const bool utf8 = stem.encoding() == TextEncoding::Utf8;
  if (std::optional<std::string> spelt =
          utf8 ? Utf8ToFileName(stem.bytes()) : GbkToFileName(stem.bytes())) {
    return {folder / PathOfName(*spelt + std::string(extension)), true};
  }
  const std::string shown = utf8 ? stem.bytes() : GbkToLocale(stem.bytes());
  return {folder / PathOfName(shown + std::string(extension)), false};
}

}  // namespace velbrin::platform
