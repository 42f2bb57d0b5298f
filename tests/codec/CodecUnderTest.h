#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "codec/CodeFourBit.h"
#include "codec/CodeTwoBit.h"
#include "codec/CodedClip.h"
#include "codec/DecodeFourBit.h"
#include "codec/DecodeTwoBit.h"
#include "codec/RatioMode.h"
#include "codec/SampleBuffer.h"
#include "tests/support/PlainCodec.h"

namespace velbrin::testing {

// One of the two codecs with everything a test drives it through.
struct CodecUnderTest {
  std::string name;
  void (*code)(std::span<const std::uint8_t>, bool, CodedClip&);
  void (*decode)(std::span<const std::uint8_t>, std::uint8_t, std::span<std::uint8_t>);
  void (*plain)(const SampleBuffer&, std::uint32_t, bool, plain::Outputs&);
  std::uint32_t codesPerByte;

  std::uint32_t PackedSize(std::uint32_t count) const {
    return (count + codesPerByte - 1) / codesPerByte;
  }

  friend std::ostream& operator<<(std::ostream& out, const CodecUnderTest& codec) {
    return out << codec.name;
  }
};

// The standard encoder: the one the plain transcription and the worked examples describe.
inline const CodecUnderTest kFourBit{
    "FourBit", [](std::span<const std::uint8_t> s, bool d, CodedClip& c) { CodeFourBit(s, d, c); },
    DecodeFourBit, plain::CodeFourBit, 2};
inline const CodecUnderTest kTwoBit{
    "TwoBit", [](std::span<const std::uint8_t> s, bool d, CodedClip& c) { CodeTwoBit(s, d, c); },
    DecodeTwoBit, plain::CodeTwoBit, 4};

inline const CodecUnderTest& CodecFor(RatioMode ratio) {
  return ratio == RatioMode::TwoBit ? kTwoBit : kFourBit;
}

}  // namespace velbrin::testing
