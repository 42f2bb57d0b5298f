#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "codec/CodedClip.h"
#include "codec/CodingRate.h"
#include "codec/PostFilter.h"
#include "codec/RatioMode.h"
#include "export/ArrayStorage.h"
#include "platform/FileText.h"
#include "platform/LocalTime.h"
#include "platform/Message.h"

namespace velbrin {

// What a header says of its clip besides the array: the ratio comment, the "size_" count, the
// "valpred_" start predictor, when there is one the "postfilter_" the player applies and, for a
// rate other than 8000/s, the "rate_" its samples are at.
struct HeaderFacts {
  RatioMode ratio = RatioMode::FourBit;  // a value that is neither ratio leaves the comment out
  std::uint32_t sampleCount = 0;
  std::uint8_t valpredInitial = 0;
  std::optional<PostFilter> filter;    // none: no define, as before the filter
  CodingRate rate = CodingRate::Full;  // 8000/s: no define, as before the lower rates

  static HeaderFacts Of(const CodedClip& clip) {
    return {clip.ratio, clip.count, clip.valpredInitial, std::nullopt, CodingRate::Full};
  }
};

// The C header for one array: file information, the ratio and size comments, the "size_" and
// "valpred_" defines and a "flash unsigned char" initialiser. GBK, CR LF line breaks; for a `name`
// in UTF-8, the comments are UTF-8 and every other byte is the same. `name` is written as it is.
// Another `storage` declares the array with that toolchain's keyword instead of "flash", after the
// line it needs included, if any.
std::string FormatHeaderFile(std::span<const std::uint8_t> data, const platform::FileText& name,
                             const HeaderFacts& facts, const platform::ClockReading& time,
                             ArrayStorage storage = ArrayStorage::Flash);

// The line a console shows for a header not written: "创建文件失败!\n".
platform::Message HeaderFailureLine();

}  // namespace velbrin
