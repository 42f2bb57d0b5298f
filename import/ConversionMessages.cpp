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

platform::Message UnconvertibleWavFormat(std::string_view description) {
  return platform::Compose(
      "{0}: {1}; 本工具转换的 WAV 为 8、16、24 或 32 位整数、32 或 64 位浮点采样 "
      "(声道数和采样率不限), 以及 libsndfile 能读的其他编码 (A-law、μ-law、ADPCM 等)",
      {platform::MessageText("不支持的WAV格式"), platform::VerbatimText{std::string(description)}});
}

platform::Message ClippedWarning(std::uint32_t clipped) {
  return platform::Compose("警告: 转换时有 {0} 个采样超出 8 位范围, 已削波 (clipped)", {clipped});
}

}  // namespace velbrin
