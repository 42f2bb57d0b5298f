#include "job/ArrayWarnings.h"

#include "platform/ComposeMessage.h"

namespace velbrin {

using platform::Compose;

std::optional<platform::Message> ArrayWarning(const platform::FileText& name, std::size_t bytes) {
  if (bytes == 0) {
    return Compose(
        "警告: 数组 {0} 没有元素: avr-gcc 不接受空数组 (zero or negative size array), 录音太短, "
        "不够一个完整的字节",
        {name});
  }
  if (bytes > kLargestAvrObject) {
    return Compose(
        "警告: 数组 {0} 有 {1} 字节, 超过 {2} 字节: avr-gcc 拒绝编译大于 {2} 字节的对象, 恰为 "
        "65536 字节时会不声不响地编译成 0 字节; 请分段存放 (velbrin-cli --bank)",
        {name, bytes, kLargestAvrObject});
  }
  return std::nullopt;
}

void WarnAboutArray(const platform::FileText& name, std::size_t bytes,
                    std::vector<platform::Message>& warnings) {
  if (std::optional<platform::Message> warning = ArrayWarning(name, bytes)) {
    warnings.push_back(*std::move(warning));
  }
}

void WarnAboutNearBank(std::string_view name, std::uint64_t bytes,
                       std::vector<platform::Message>& warnings) {
  if (bytes <= kNearProgramMemory) {
    return;
  }
  warnings.push_back(
      Compose("警告: 声音库 {0} 的数据有 {1} 字节, 超过 {2} 字节: AVR "
              "只能以近地址读取程序存储器的前 64 KB, avr-gcc 会拒绝链接 (too large for field of 2 "
              "bytes), 或者跨过 64 KB 的片段会不声不响地播放错误的采样; 请加 --far 存放到远处 "
              "(ATmega1280, ATmega2560); 32 位目标可照常使用",
              {platform::VerbatimText{std::string(name)}, bytes, kNearProgramMemory}));
}

void WarnAboutFarBank(std::string_view name, std::uint64_t bytes,
                      std::vector<platform::Message>& warnings) {
  if (bytes <= kFarProgramMemory) {
    return;
  }
  warnings.push_back(Compose(
      "警告: 声音库 {0} 的数据有 {1} 字节, 超过 {2} 字节: AVR 的远地址只有 24 位, "
      "读不到 16 MiB 之后的程序存储器; 请减少或缩短录音, 或用 --flash-size 给出器件的闪存大小",
      {platform::VerbatimText{std::string(name)}, bytes, kFarProgramMemory}));
}

}  // namespace velbrin
