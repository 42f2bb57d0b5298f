#include "job/ArrayWarnings.h"

#include "platform/TextEncoding.h"

namespace velbrin {

using platform::Gbk;

std::optional<std::string> ArrayWarning(std::string_view gbkName, std::size_t bytes) {
  const std::string name(gbkName);
  if (bytes == 0) {
    return Gbk("警告: 数组 ") + name +
           Gbk(" 没有元素: avr-gcc 不接受空数组 (zero or negative size array), 录音太短, "
               "不够一个完整的字节");
  }
  if (bytes > kLargestAvrObject) {
    const std::string limit = std::to_string(kLargestAvrObject);
    return Gbk("警告: 数组 ") + name + Gbk(" 有 ") + std::to_string(bytes) + Gbk(" 字节, 超过 ") +
           limit + Gbk(" 字节: avr-gcc 拒绝编译大于 ") + limit +
           Gbk(" 字节的对象, 恰为 65536 字节时会不声不响地编译成 0 字节; 请分段存放 "
               "(velbrin-cli --bank)");
  }
  return std::nullopt;
}

void WarnAboutArray(std::string_view gbkName, std::size_t bytes,
                    std::vector<std::string>& warnings) {
  if (std::optional<std::string> warning = ArrayWarning(gbkName, bytes)) {
    warnings.push_back(*std::move(warning));
  }
}

}  // namespace velbrin
