#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "codec/CodedClip.h"
#include "codec/SampleBuffer.h"
#include "tests/codec/CodecUnderTest.h"
#include "tests/support/CodecVectors.h"

namespace velbrin::testing {
namespace {

// Marks every byte a codec must leave alone, so that a stray write shows.
constexpr std::uint8_t kUntouched = 0xa5;

// `expected` at the front of `actual`, kUntouched everywhere after it.
template <class Buffer>
void ExpectFrontThenUntouched(const Buffer& actual, const Bytes& expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(Bytes(actual.begin(), actual.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  const auto rest =
      std::find_if(actual.begin() + static_cast<std::ptrdiff_t>(expected.size()), actual.end(),
                   [](std::uint8_t byte) { return byte != kUntouched; });
  EXPECT_EQ(rest, actual.end()) << "first touched byte past the range at "
                                << (rest - actual.begin());
}

class CodecExampleTest : public ::testing::TestWithParam<CodecVector> {};

TEST_P(CodecExampleTest, WritesExactlyTheNamedBytes) {
  const CodecVector& example = GetParam();
  const CodecUnderTest& codec = CodecFor(example.ratio);
  auto input = std::make_unique<SampleBuffer>();
  auto clip = std::make_unique<CodedClip>();
  // Samples past the count differ from every real one: reading them would change the results.
  input->fill(kUntouched);
  std::copy(example.input.begin(), example.input.end(), input->begin());
  clip->codes.fill(kUntouched);
  clip->packed.fill(kUntouched);
  clip->decoded.fill(kUntouched);
  clip->valpredInitial = kUntouched;

  codec.code(std::span(*input).first(example.input.size()), example.debugOption != 0, *clip);

  EXPECT_EQ(clip->valpredInitial, example.valpredInitial);
  EXPECT_EQ(clip->count, example.input.size());
  EXPECT_EQ(clip->ratio, example.ratio);
  ExpectFrontThenUntouched(clip->codes, example.codes, "codes");
  ExpectFrontThenUntouched(clip->packed, example.packed, "packed");
  ExpectFrontThenUntouched(clip->decoded, example.decoded, "decoded");
}

TEST_P(CodecExampleTest, DecoderReproducesTheDecodedSamples) {
  const CodecVector& example = GetParam();
  Bytes decoded(example.decoded.size(), kUntouched);
  CodecFor(example.ratio).decode(example.packed, example.valpredInitial, decoded);
  EXPECT_EQ(decoded, example.decoded);
}

INSTANTIATE_TEST_SUITE_P(Examples, CodecExampleTest, ::testing::ValuesIn(kCodecVectors),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace velbrin::testing
