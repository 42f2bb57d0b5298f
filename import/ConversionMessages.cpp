#include "import/ConversionMessages.h"

#include "platform/ComposeMessage.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {

WavReadResult ConvertedTooLong(std::uint64_t sampleCount, std::size_t longest) {
  WavReadResult result;
  result.error = WavError::TooManySamples;
  result.message = platform::Compose("录音过长: 转换后为 {0} 个采样, {1}",
                                     {sampleCount, SampleLimitText(longest)});
  return result;
}

platform::Message ClippedWarning(std::uint32_t clipped) {
  return platform::Compose("警告: 转换时有 {0} 个采样超出 8 位范围, 已削波 (clipped)", {clipped});
}

}  // namespace velbrin
