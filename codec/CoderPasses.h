#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "codec/AdpcmCode.h"
#include "codec/CodePacking.h"
#include "codec/DecoderTable.h"
#include "codec/EncoderTable.h"

namespace velbrin {

// The encoder between two samples: the key of its next step, less the rise to the next sample.
struct EncoderState {
  std::size_t key = 0;
  std::uint8_t previous = 0;
};

// Codes samples.size() samples, at most one byte's worth, and returns their packed byte.
template <AdpcmCode Code, std::size_t Extent>
std::uint8_t EncodeByte(EncoderState& state, std::span<const std::uint8_t, Extent> samples,
                        std::span<std::uint8_t, Extent> codes) {
  unsigned byte = 0;
  for (std::size_t slot = 0; slot < samples.size(); ++slot) {
    const auto rise = static_cast<std::uint8_t>(samples[slot] - state.previous);
    state.previous = samples[slot];
    const EncoderEntry& step = kEncoderTable<Code>[state.key + rise];
    state.key = step.nextKey;
    codes[slot] = step.code;
    byte |= unsigned{step.code} << CodePacking<Code>::Shift(slot);
  }
  return static_cast<std::uint8_t>(byte);
}

// One pass of the encoder over `samples`, from `startPredictor` and step index 0: the code of
// sample i goes to codes[i] and into its packed byte.
//
// Requires codes.size() >= samples.size() and
// packed.size() >= CodePacking<Code>::PackedSize(samples.size()). Writes nothing beyond those.
template <AdpcmCode Code>
void EncodePass(std::span<const std::uint8_t> samples, std::uint8_t startPredictor,
                std::span<std::uint8_t> codes, std::span<std::uint8_t> packed) {
  constexpr std::size_t kPerByte = CodePacking<Code>::kCodesPerByte;
  // Step index 0, and the start predictor taken as the sample before the first.
  EncoderState state{0, startPredictor};
  const std::size_t wholeBytes = samples.size() / kPerByte;
  for (std::size_t k = 0; k < wholeBytes; ++k) {
    const std::size_t first = k * kPerByte;
    packed[k] = EncodeByte<Code>(state, samples.subspan(first).template first<kPerByte>(),
                                 codes.subspan(first).template first<kPerByte>());
  }
  const std::size_t done = wholeBytes * kPerByte;
  if (done < samples.size()) {
    packed[wholeBytes] =
        EncodeByte<Code>(state, samples.subspan(done), codes.subspan(done, samples.size() - done));
  }
}

// Packs codes[i] into its byte as EncodePass does: the earliest code of a byte in its top bits,
// the unused low bits of a last, partly filled byte zero.
//
// Requires packed.size() >= CodePacking<Code>::PackedSize(codes.size()). Writes nothing beyond.
template <AdpcmCode Code>
void PackPass(std::span<const std::uint8_t> codes, std::span<std::uint8_t> packed) {
  using Packing = CodePacking<Code>;
  std::fill_n(packed.begin(), Packing::PackedSize(codes.size()), std::uint8_t{0});
  for (std::size_t i = 0; i < codes.size(); ++i) {
    packed[i / Packing::kCodesPerByte] |=
        static_cast<std::uint8_t>((codes[i] & Packing::kCodeMask) << Packing::Shift(i));
  }
}

// The samples of one packed byte's codes, the first out.size() of them.
template <AdpcmCode Code, std::size_t Extent>
void PutDecoded(std::span<std::uint8_t, Extent> out, std::uint8_t valpred,
                const ByteDecoding<Code>& byte) {
  for (std::size_t slot = 0; slot < out.size(); ++slot) {
    out[slot] = static_cast<std::uint8_t>(valpred + byte.moves[slot]);
  }
}

// One pass of the decoder: decoded.size() samples from the packed codes, starting from
// `startPredictor` and step index 0, as a player reproduces them.
//
// Requires packed.size() >= CodePacking<Code>::PackedSize(decoded.size()).
template <AdpcmCode Code>
void DecodePass(std::span<const std::uint8_t> packed, std::uint8_t startPredictor,
                std::span<std::uint8_t> decoded) {
  constexpr std::size_t kPerByte = CodePacking<Code>::kCodesPerByte;
  std::uint8_t valpred = startPredictor;
  std::uint8_t stepIndex = 0;
  const std::size_t wholeBytes = decoded.size() / kPerByte;
  for (std::size_t k = 0; k < wholeBytes; ++k) {
    const ByteDecoding<Code>& byte = kDecoderTable<Code>[stepIndex][packed[k]];
    PutDecoded<Code>(decoded.subspan(k * kPerByte).template first<kPerByte>(), valpred, byte);
    valpred = static_cast<std::uint8_t>(valpred + byte.moves.back());
    stepIndex = byte.nextIndex;
  }
  const auto rest = decoded.subspan(wholeBytes * kPerByte);
  if (!rest.empty()) {
    PutDecoded<Code>(rest, valpred, kDecoderTable<Code>[stepIndex][packed[wholeBytes]]);
  }
}

}  // namespace velbrin
