#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "codec/FourBitCode.h"
#include "codec/SampleBuffer.h"
#include "codec/StepTable.h"
#include "codec/TwoBitCode.h"

// A literal, branchy transcription of both coders, one decision at a time: the yardstick the
// table-driven codec is measured against and checked with. Not part of the product.
namespace velbrin::plain {

struct CoderState {
  std::uint8_t valpred = 0;
  int stepIndex = 0;
  int step = StepTable[0];
};

struct Outputs {
  SampleBuffer packed{};
  SampleBuffer decoded{};
  SampleBuffer codes{};
  std::uint8_t valpredInitial = 0;
};

inline void MoveIndex(CoderState& state, int change) {
  state.stepIndex = std::clamp(state.stepIndex + change, 0, kMaxStepIndex);
  state.step = StepTable[state.stepIndex];
}

inline void MovePredictor(CoderState& state, int increment, bool down) {
  state.valpred =
      static_cast<std::uint8_t>(down ? state.valpred - increment : state.valpred + increment);
}

inline std::uint8_t Start(const SampleBuffer& input, std::uint32_t count, int base) {
  const int x0 = count > 0 ? input[0] : 0;
  const int x1 = count > 1 ? input[1] : x0;
  return static_cast<std::uint8_t>(base - std::abs(x1 - x0));
}

inline int SignedDifference(std::uint8_t sample, std::uint8_t valpred) {
  return ((sample - valpred + 128) & 0xff) - 128;
}

inline std::uint8_t EncodeFourBit(CoderState& state, std::uint8_t sample) {
  const int difference = SignedDifference(sample, state.valpred);
  const bool negative = difference < 0;
  int magnitude = std::abs(difference);
  int increment = state.step >> 3;
  int code = 0;
  int threshold = state.step;
  if (magnitude >= threshold) {
    code |= 4;
    magnitude -= threshold;
    increment += threshold;
  }
  threshold >>= 1;
  if (magnitude >= threshold) {
    code |= 2;
    magnitude -= threshold;
    increment += threshold;
  }
  threshold >>= 1;
  if (magnitude >= threshold) {
    code |= 1;
    increment += threshold;
  }
  MovePredictor(state, increment, negative);
  MoveIndex(state, FourBitIndexTable[code]);
  return static_cast<std::uint8_t>(negative ? code + 8 : code);
}

inline void DecodeFourBit(CoderState& state, int code) {
  int increment = state.step >> 3;
  if (code & 4) {
    increment += state.step;
  }
  if (code & 2) {
    increment += state.step >> 1;
  }
  if (code & 1) {
    increment += state.step >> 2;
  }
  MovePredictor(state, increment, (code & 8) != 0);
  MoveIndex(state, FourBitIndexTable[code & 7]);
}

inline std::uint8_t EncodeTwoBit(CoderState& state, std::uint8_t sample) {
  const int difference = SignedDifference(sample, state.valpred);
  const bool negative = difference < 0;
  int increment = state.step >> 2;
  int code = 0;
  if (std::abs(difference) >= state.step >> 1) {
    code = 1;
    increment += state.step >> 1;
  }
  MovePredictor(state, increment, negative);
  MoveIndex(state, TwoBitIndexTable[code]);
  return static_cast<std::uint8_t>(negative ? code + 2 : code);
}

inline void DecodeTwoBit(CoderState& state, int code) {
  int increment = state.step >> 2;
  if (code & 1) {
    increment += state.step >> 1;
  }
  MovePredictor(state, increment, (code & 2) != 0);
  MoveIndex(state, TwoBitIndexTable[code & 1]);
}

inline void CodeFourBit(const SampleBuffer& input, std::uint32_t count, bool debug, Outputs& out) {
  out.valpredInitial = Start(input, count, debug ? FourBitCode::kDebugBase : 0);
  CoderState encoder{out.valpredInitial};
  std::uint8_t held = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t code = EncodeFourBit(encoder, input[i]);
    out.codes[i] = code;
    if (i % 2 == 0) {
      held = static_cast<std::uint8_t>(code * 16);
    } else {
      out.packed[i / 2] = static_cast<std::uint8_t>(held + code);
    }
  }
  if (count % 2 != 0) {
    out.packed[count / 2] = held;
  }
  CoderState decoder{out.valpredInitial};
  for (std::uint32_t i = 0; i < count; ++i) {
    const int byte = out.packed[i / 2];
    DecodeFourBit(decoder, i % 2 == 0 ? byte >> 4 : byte & 15);
    out.decoded[i] = decoder.valpred;
  }
}

inline void CodeTwoBit(const SampleBuffer& input, std::uint32_t count, bool debug, Outputs& out) {
  out.valpredInitial = Start(input, count, debug ? TwoBitCode::kDebugBase : 0);
  CoderState encoder{out.valpredInitial};
  int held = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t code = EncodeTwoBit(encoder, input[i]);
    out.codes[i] = code;
    switch (i % 4) {
      case 0:
        held = code * 64;
        break;
      case 1:
        held += code * 16;
        break;
      case 2:
        held += code * 4;
        break;
      default:
        out.packed[i / 4] = static_cast<std::uint8_t>(held + code);
    }
  }
  if (count % 4 != 0) {
    out.packed[count / 4] = static_cast<std::uint8_t>(held);
  }
  CoderState decoder{out.valpredInitial};
  for (std::uint32_t i = 0; i < count; ++i) {
    const int shift = 6 - 2 * static_cast<int>(i % 4);
    DecodeTwoBit(decoder, out.packed[i / 4] >> shift & 3);
    out.decoded[i] = decoder.valpred;
  }
}

}  // namespace velbrin::plain
