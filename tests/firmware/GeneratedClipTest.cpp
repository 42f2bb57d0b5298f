// The firmware decoder against what the tool itself exports: fed with the "adpcm_" array and the
// valpred_ define of a converted clip, it must play the "pcm_" array sample for sample.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/velbrin_decoder.h"
#include "tests/firmware/FirmwareClip.h"
#include "tests/support/TempDir.h"

namespace velbrin::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct ClipCase {
  RatioMode ratio;
  std::size_t count;
  bool debug;
  Encoder encoder = Encoder::Standard;
  PostFilterChoice filter = PostFilterChoice::Off;
  CodingRate rate = CodingRate::Full;
};

std::string Describe(const ClipCase& clip) {
  return std::string(clip.ratio == RatioMode::TwoBit ? "TwoBit" : "FourBit") +
         std::to_string(clip.count) + (clip.debug ? "Debug" : "ZeroBase") +
         (clip.encoder == Encoder::Optimal ? "Optimal" : "") +
         (clip.filter == PostFilterChoice::On     ? "FilterOn"
          : clip.filter == PostFilterChoice::Auto ? "FilterAuto"
                                                  : "") +
         (clip.rate != CodingRate::Full ? "At" + std::to_string(SamplesPerSecond(clip.rate)) : "");
}

void PrintTo(const ClipCase& clip, std::ostream* out) {
  *out << Describe(clip);
}

std::string ClipName(const ::testing::TestParamInfo<ClipCase>& param) {
  return Describe(param.param);
}

class GeneratedClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(GeneratedClip, DecoderPlaysThePcmArray) {
  const ClipCase& clip = GetParam();
  TempDir dir;
  ASSERT_EQ(ExportClip(dir.path(), clip.ratio, clip.debug, SynthesiseClip(clip.count), clip.encoder,
                       clip.filter, clip.rate)
                .status,
            RunStatus::Completed);
  const std::string name(kClipName);
  const auto adpcm = ReadHeaderArray(dir.path(), "adpcm_" + name);
  const auto pcm = ReadHeaderArray(dir.path(), "pcm_" + name);
  ASSERT_TRUE(adpcm && pcm) << "a generated header lacks its defines or its array";

  EXPECT_EQ(adpcm->valpredDefine, pcm->valpredDefine);
  EXPECT_EQ(adpcm->rateDefine.has_value(), clip.rate != CodingRate::Full);
  std::size_t playable = 0;
  if (clip.rate == CodingRate::Full) {
    // Only whole packed bytes are exported, so the last one to three samples may have no code.
    playable = adpcm->values.size() * CodesPerByte(clip.ratio);
    ASSERT_EQ(playable, clip.count / CodesPerByte(clip.ratio) * CodesPerByte(clip.ratio));
    EXPECT_EQ(adpcm->sizeDefine, clip.count);
    ASSERT_EQ(pcm->values.size(), clip.count);
  } else {
    // A lower rate is coded in whole bytes, every tick of which the "pcm_" array holds.
    EXPECT_EQ(adpcm->sizeDefine, adpcm->values.size() * CodesPerByte(clip.ratio));
    playable = PlayedCount(adpcm->sizeDefine, clip.rate);
    ASSERT_EQ(pcm->values.size(), playable);
    EXPECT_NEAR(static_cast<double>(playable), static_cast<double>(clip.count), 8);
  }

  velbrin_decoder decoder;
  velbrin_decoder_init(&decoder, static_cast<velbrin_ratio>(clip.ratio), adpcm->values.data(),
                       static_cast<std::uint16_t>(adpcm->values.size()), adpcm->valpredDefine);
  EXPECT_EQ(adpcm->postFilterDefine.has_value(), clip.filter != PostFilterChoice::Off);
  if (adpcm->postFilterDefine) {
    velbrin_decoder_set_post_filter(&decoder, *adpcm->postFilterDefine);
  }
  if (adpcm->rateDefine) {
    velbrin_decoder_set_rate(&decoder, VELBRIN_RATE(*adpcm->rateDefine));
  }
  Bytes played;
  while (!velbrin_decoder_done(&decoder)) {
    played.push_back(velbrin_decoder_next(&decoder));
  }
  ASSERT_EQ(played.size(), playable);
  EXPECT_EQ(played, Bytes(pcm->values.begin(), pcm->values.begin() + std::ssize(played)));
}

// Both ratios and both predictor bases; counts that fill the last packed byte and counts that
// leave one to three samples without an exported code; a clip too short for a single byte; the
// longest clip, whose 32768 packed bytes need the top bit of the decoder's 16-bit byte count; and
// the optimal encoder's codes, which the same decoder plays; and the post filter, set and chosen
// per clip, which the decoder applies as the header's define says; and the lower rates, whose
// ticks the decoder interpolates as the "pcm_" array has them, filtered or not, up to the longest
// clip and down to one too short for a packed byte (which plays nothing).
INSTANTIATE_TEST_SUITE_P(
    BothRatios, GeneratedClip,
    ::testing::Values(
        ClipCase{RatioMode::FourBit, 8000, true}, ClipCase{RatioMode::FourBit, 8001, false},
        ClipCase{RatioMode::FourBit, 3, true},
        ClipCase{RatioMode::FourBit, kSampleBufferSize, true},
        ClipCase{RatioMode::TwoBit, 8000, false}, ClipCase{RatioMode::TwoBit, 8003, true},
        ClipCase{RatioMode::TwoBit, 5, false}, ClipCase{RatioMode::TwoBit, 3, true},
        ClipCase{RatioMode::FourBit, 8001, true, Encoder::Optimal},
        ClipCase{RatioMode::FourBit, 1, false, Encoder::Optimal},
        ClipCase{RatioMode::TwoBit, 8003, false, Encoder::Optimal},
        ClipCase{RatioMode::TwoBit, 7, true, Encoder::Optimal},
        ClipCase{RatioMode::FourBit, 8001, true, Encoder::Optimal, PostFilterChoice::On},
        ClipCase{RatioMode::FourBit, 8000, false, Encoder::Optimal, PostFilterChoice::Auto},
        ClipCase{RatioMode::TwoBit, 8003, true, Encoder::Optimal, PostFilterChoice::On},
        ClipCase{RatioMode::TwoBit, 8000, true, Encoder::Standard, PostFilterChoice::On},
        ClipCase{RatioMode::FourBit, 8001, true, Encoder::Standard, PostFilterChoice::Off,
                 CodingRate::Half},
        ClipCase{RatioMode::FourBit, 8003, false, Encoder::Optimal, PostFilterChoice::On,
                 CodingRate::ThreeQuarters},
        ClipCase{RatioMode::TwoBit, 8002, true, Encoder::Optimal, PostFilterChoice::Auto,
                 CodingRate::Half},
        ClipCase{RatioMode::TwoBit, 7, true, Encoder::Standard, PostFilterChoice::Off,
                 CodingRate::ThreeQuarters},
        ClipCase{RatioMode::FourBit, kSampleBufferSize, true, Encoder::Standard,
                 PostFilterChoice::Off, CodingRate::ThreeQuarters}),
    ClipName);

}  // namespace
}  // namespace velbrin::testing
