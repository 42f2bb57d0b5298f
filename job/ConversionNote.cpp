#include "job/ConversionNote.h"

#include <string>

#include "platform/ComposeMessage.h"

namespace velbrin {

platform::Message ConversionNote(const SourceConversion& conversion) {
  // The importer's description ends in the channels and the rate, in English; they are given
  // as numbers instead, so that the note reads in one language.
  const std::string tail = std::to_string(conversion.channels) +
                           (conversion.channels == 1 ? " channel, " : " channels, ") +
                           std::to_string(conversion.sampleRate) + " Hz";
  const std::string& source = conversion.source;
  if (source.size() <= tail.size() + 2 || !source.ends_with(", " + tail)) {
    return platform::Compose("已从 {0} 转换为 8 位单声道 8000 Hz",
                             {platform::VerbatimText{source}});
  }
  const std::string encoding = source.substr(0, source.size() - tail.size() - 2);
  return platform::Compose(
      "已从 {0} ({1} 个声道, {2} Hz) 转换为 8 位单声道 8000 Hz",
      {platform::VerbatimText{encoding}, conversion.channels, conversion.sampleRate});
}

}  // namespace velbrin
