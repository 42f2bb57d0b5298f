#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "codec/DecoderTable.h"
#include "codec/EncoderTable.h"
#include "codec/FourBitCode.h"
#include "codec/StepTable.h"
#include "codec/TwoBitCode.h"
#include "tests/support/PlainCodec.h"

namespace velbrin::testing {
namespace {

// Each code kind with the plain coder's per-sample steps.
struct FourBit {
  using Code = FourBitCode;
  static std::uint8_t Encode(plain::CoderState& state, std::uint8_t sample) {
    return plain::EncodeFourBit(state, sample);
  }
  static void Decode(plain::CoderState& state, int code) { plain::DecodeFourBit(state, code); }
};

struct TwoBit {
  using Code = TwoBitCode;
  static std::uint8_t Encode(plain::CoderState& state, std::uint8_t sample) {
    return plain::EncodeTwoBit(state, sample);
  }
  static void Decode(plain::CoderState& state, int code) { plain::DecodeTwoBit(state, code); }
};

// The plain coder at a step index with the predictor at 0: a sample is then its difference, and
// the predictor after a code is the code's move.
plain::CoderState StateAt(std::size_t index) {
  return {0, static_cast<int>(index), StepTable[index]};
}

template <class Kind>
class TransitionTablesTest : public ::testing::Test {};

using BothKinds = ::testing::Types<FourBit, TwoBit>;
TYPED_TEST_SUITE(TransitionTablesTest, BothKinds);

TYPED_TEST(TransitionTablesTest, EncoderTableIsThePlainStepForEveryDifference) {
  const auto& table = kEncoderTable<typename TypeParam::Code>;
  for (std::size_t index = 0; index < std::size(StepTable); ++index) {
    // Both copies of the 256 differences.
    for (std::size_t offset = 0; offset < kEncoderRowSize; ++offset) {
      const auto difference = static_cast<std::uint8_t>(offset);
      plain::CoderState state = StateAt(index);
      const std::uint8_t code = TypeParam::Encode(state, difference);
      const auto remainder = static_cast<std::uint8_t>(difference - state.valpred);
      const EncoderEntry expected{
          code, static_cast<std::uint16_t>(state.stepIndex * kEncoderRowSize + remainder)};
      ASSERT_EQ(table[index * kEncoderRowSize + offset], expected)
          << "step index " << index << ", difference " << offset;
    }
  }
}

TYPED_TEST(TransitionTablesTest, DecoderTableIsThePlainDecoderOverEveryByte) {
  constexpr unsigned kBits = TypeParam::Code::kBits;
  const auto& table = kDecoderTable<typename TypeParam::Code>;
  for (std::size_t index = 0; index < std::size(StepTable); ++index) {
    for (std::size_t byte = 0; byte < kByteValues; ++byte) {
      plain::CoderState state = StateAt(index);
      ByteDecoding<typename TypeParam::Code> expected;
      for (unsigned slot = 0; slot < 8 / kBits; ++slot) {
        const unsigned shift = 8 - kBits * (slot + 1);
        TypeParam::Decode(state, static_cast<int>(byte >> shift & ((1U << kBits) - 1)));
        expected.moves[slot] = state.valpred;
      }
      expected.nextIndex = static_cast<std::uint8_t>(state.stepIndex);
      ASSERT_EQ(table[index][byte], expected) << "step index " << index << ", byte " << byte;
    }
  }
}

}  // namespace
}  // namespace velbrin::testing
