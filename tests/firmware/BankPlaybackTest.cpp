// Makes banks, builds each with the host's C compiler into a program that plays every clip
// through NAME_start and the decoder, and compares what it plays with the "pcm_" arrays that
// single-clip runs of the same settings export.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "codec/LongCodedClip.h"
#include "codec/PlaybackInterpolation.h"
#include "job/BankRefusalMessage.h"
#include "job/LowerRate.h"
#include "job/MakeSoundBank.h"
#include "tests/firmware/FirmwareClip.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

struct Case {
  const char* label;
  std::vector<std::size_t> counts;  // one clip of each length
  RatioMode ratio;
  Encoder encoder;
  BankPlacement placement;
  std::optional<std::uint64_t> budget;
  PostFilterChoice filter = PostFilterChoice::Off;
  std::optional<CodingRate> rate = std::nullopt;
};

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

struct Played {
  std::vector<std::vector<std::uint8_t>> clips;
  std::string noClip;  // what a value that is no clip plays: its sample, and whether it is done
};

// Each clip's samples as the built program plays them.
Played PlayBank(const fs::path& folder, BankPlacement placement) {
  const fs::path source = VELBRIN_SOURCE_DIR;
  const fs::path program = folder / "play_bank";
  const std::string command =
      std::string(VELBRIN_C_COMPILER) + " -std=c99 -Wall -Wextra -Wpedantic -Wconversion -Werror" +
      (placement == BankPlacement::Far ? " -DVELBRIN_FAR" : "") +
      " '-DBANK_HEADER=\"sounds.h\"' -DBANK_START=sounds_start -DBANK_CLIP=sounds_clip"
      " -DBANK_COUNT=SOUNDS_COUNT -I" +
      Quoted(folder) + " -I" + Quoted(source / "firmware") + " " +
      Quoted(source / "tests/firmware/host/play_bank.c") + " " + Quoted(folder / "sounds.c") + " " +
      Quoted(source / "firmware/velbrin_decoder.c") + " -o " + Quoted(program);
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "the bank does not build: " << command;
    return {};
  }
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(Quoted(program).c_str(), "r"), pclose);
  Played played;
  char line[32];
  while (pipe && std::fgets(line, sizeof line, pipe.get())) {
    const std::string_view text(line);
    if (text.starts_with("clip")) {
      played.clips.emplace_back();
    } else if (text.starts_with("no clip ")) {
      played.noClip = text.substr(8, text.find('\n') - 8);
    } else if (!played.clips.empty()) {
      played.clips.back().push_back(static_cast<std::uint8_t>(std::strtoul(line, nullptr, 16)));
    }
  }
  return played;
}

// What a single run of the same clip and settings exports as its "pcm_" array, the samples
// with a code in a whole byte; for a clip longer than a single run takes, the host's decode.
std::vector<std::uint8_t> SingleRunPcm(const fs::path& folder, RatioMode ratio, Encoder encoder,
                                       PostFilterChoice filter, std::optional<CodingRate> rate,
                                       const std::vector<std::uint8_t>& samples) {
  if (samples.size() > kSampleBufferSize && rate) {
    const SamplesAtRate lowered =
        LowerRate(samples, {}, *rate, testing::InterpolatedLevels, kLongestBankClip).value();
    const std::vector<std::uint8_t> decoded =
        CodeLongClip(lowered.samples, {ratio, true, encoder, filter, *rate}, lowered.levels)
            .decoded;
    std::vector<std::uint8_t> ticks(PlayedCount(decoded.size(), *rate));
    InterpolateToPlayback(*rate, decoded, ticks);
    return ticks;
  }
  if (samples.size() > kSampleBufferSize) {
    std::vector<std::uint8_t> decoded =
        CodeLongClip(samples, {ratio, true, encoder, filter}).decoded;
    decoded.resize(samples.size() / CodesPerByte(ratio) * CodesPerByte(ratio));
    return decoded;
  }
  fs::create_directory(folder);
  testing::ExportClip(folder, ratio, true, samples, encoder, filter,
                      rate.value_or(CodingRate::Full));
  std::vector<std::uint8_t> values = testing::ReadHeaderArray(folder, "pcm_clip").value().values;
  if (!rate) {
    values.resize(samples.size() / CodesPerByte(ratio) * CodesPerByte(ratio));
  }
  return values;
}

class BankPlayback : public ::testing::TestWithParam<Case> {};

TEST_P(BankPlayback, PlaysWhatSingleRunsExport) {
  const Case& c = GetParam();
  TempDir dir;
  BankSettings settings;
  settings.name = "sounds";
  settings.outputFolder = dir.path();
  settings.ratio = c.ratio;
  settings.encoder = c.encoder;
  settings.placement = c.placement;
  settings.flashBudget = c.budget;
  settings.filter = c.filter;
  settings.rate = c.rate;
  for (std::size_t i = 0; i < c.counts.size(); ++i) {
    const fs::path wav = dir.path() / ("clip" + std::to_string(i) + ".wav");
    testing::WriteFile(wav, testing::PlainWav(testing::SynthesiseClip(c.counts[i])));
    settings.wavPaths.push_back(wav);
  }
  testing::RecordingSink sink;
  const BankOutcome outcome =
      MakeSoundBank(settings, sink, ReadWavSamples, testing::InterpolatedLevels);
  ASSERT_EQ(outcome.status, BankStatus::Completed);
  ASSERT_TRUE(outcome.AllWritten());

  const Played bank = PlayBank(dir.path(), c.placement);
  const std::vector<std::vector<std::uint8_t>>& played = bank.clips;
  ASSERT_EQ(played.size(), c.counts.size());
  bool mixed = false;
  for (std::size_t i = 0; i < c.counts.size(); ++i) {
    const RatioMode ratio = outcome.clips[i].ratio;
    const std::optional<CodingRate> rate = outcome.clips[i].rate;
    mixed = mixed || ratio != outcome.clips[0].ratio || rate != outcome.clips[0].rate;
    EXPECT_EQ(played[i], SingleRunPcm(dir.path() / ("single" + std::to_string(i)), ratio, c.encoder,
                                      c.filter, rate, testing::SynthesiseClip(c.counts[i])))
        << "clip " << i << " of " << c.counts[i] << " samples";
  }
  EXPECT_TRUE(!c.budget || mixed) << "the budget case should mix the ratios or the rates";
  EXPECT_EQ(bank.noClip, "80 1") << "a value that is no clip rests at mid-scale, played";
}

// The 65536-sample "8:4" clips take 32768 bytes: two pieces, played as one.
INSTANTIATE_TEST_SUITE_P(
    Banks, BankPlayback,
    ::testing::Values(
        Case{"FourBitNearWithPieces",
             {4001, 65536, 1},
             RatioMode::FourBit,
             Encoder::Standard,
             BankPlacement::Near,
             std::nullopt},
        Case{"TwoBitNear",
             {4003, 65536, 2},
             RatioMode::TwoBit,
             Encoder::Standard,
             BankPlacement::Near,
             std::nullopt},
        Case{"FourBitOptimal",
             {4001, 65536},
             RatioMode::FourBit,
             Encoder::Optimal,
             BankPlacement::Near,
             std::nullopt},
        Case{"TwoBitOptimal",
             {4003, 999},
             RatioMode::TwoBit,
             Encoder::Optimal,
             BankPlacement::Near,
             std::nullopt},
        Case{"FourBitFarWithPieces",
             {65536, 4001, 65536},
             RatioMode::FourBit,
             Encoder::Standard,
             BankPlacement::Far,
             std::nullopt},
        Case{"TwoBitFar",
             {4003},
             RatioMode::TwoBit,
             Encoder::Standard,
             BankPlacement::Far,
             std::nullopt},
        // 30 s at 8:2: 60000 bytes in two pieces, its predictor carried from one to the next.
        Case{"TwoBitFarThirtySeconds",
             {240000, 4003},
             RatioMode::TwoBit,
             Encoder::Standard,
             BankPlacement::Far,
             std::nullopt},
        // 8:2 takes 500 + 1000 + 750 bytes, 8:4 twice that: 3500 leaves room for some only.
        Case{"BudgetMixesTheRatios",
             {2000, 4000, 3000},
             RatioMode::FourBit,
             Encoder::Standard,
             BankPlacement::Near,
             3500},
        // The post filter chosen per clip, and set for clips whose pieces it carries across.
        Case{"FourBitOptimalFilterAuto",
             {4001, 999},
             RatioMode::FourBit,
             Encoder::Optimal,
             BankPlacement::Near,
             std::nullopt,
             PostFilterChoice::Auto},
        Case{"FourBitFarWithPiecesFilterOn",
             {65536, 4001},
             RatioMode::FourBit,
             Encoder::Standard,
             BankPlacement::Far,
             std::nullopt,
             PostFilterChoice::On},
        // Lower rates, their ticks interpolated in every piece, filtered or not.
        // 270001 samples at 4000/s and "8:2": 33750 bytes in two pieces.
        Case{"TwoBitAt4000WithPieces",
             {270001, 4003},
             RatioMode::TwoBit,
             Encoder::Standard,
             BankPlacement::Near,
             std::nullopt,
             PostFilterChoice::Off,
             CodingRate::Half},
        Case{"FourBitOptimalFilterOnAt6000",
             {4001, 999},
             RatioMode::FourBit,
             Encoder::Optimal,
             BankPlacement::Near,
             std::nullopt,
             PostFilterChoice::On,
             CodingRate::ThreeQuarters},
        // The budget chooses among ratios and rates down to 4000/s, some clips between the two
        // ratios' bytes at 6000/s.
        Case{"BudgetMixesRatiosAndRates",
             {2000, 4000, 3000},
             RatioMode::FourBit,
             Encoder::Standard,
             BankPlacement::Near,
             3500,
             PostFilterChoice::Off,
             CodingRate::Half}),
    [](const ::testing::TestParamInfo<Case>& test) { return std::string(test.param.label); });

// A bank of `clips` two-sample clips at "8:4", a byte and so a piece each, read from no file.
BankOutcome MakeBankOfPieces(const fs::path& folder, std::size_t clips) {
  BankSettings settings;
  settings.name = "sounds";
  settings.outputFolder = folder;
  for (std::size_t i = 0; i < clips; ++i) {
    settings.wavPaths.push_back(folder / ("c" + std::to_string(i) + ".wav"));
  }
  const SampleReader reader = [](std::span<std::uint8_t> samples, const fs::path&) {
    WavReadResult read;
    samples[0] = 140;
    samples[1] = 120;
    read.sampleCount = 2;
    return read;
  };
  testing::RecordingSink sink;
  return MakeSoundBank(settings, sink, reader);
}

// The lookup and the clip table number pieces in 16 bits: one more would play another clip's.
TEST(BankPieces, MoreThanTheTablesNumberAreRefusedNamingTheLimit) {
  TempDir dir;
  const BankOutcome over = MakeBankOfPieces(dir.path(), kMostBankPieces + 1);
  EXPECT_EQ(over.status, BankStatus::TooManyPieces);
  EXPECT_TRUE(over.outputs.empty());
  EXPECT_FALSE(fs::exists(dir.path() / "sounds.c"));
  EXPECT_EQ(BankRefusalMessage({}, over).Rendered(),
            "the clips take 65537 pieces, more than the 65536 one bank can number; nothing was "
            "written: make two banks");

  const BankOutcome most = MakeBankOfPieces(dir.path(), kMostBankPieces);
  EXPECT_EQ(most.status, BankStatus::Completed);
  EXPECT_EQ(most.totalPieces, kMostBankPieces);
  EXPECT_TRUE(most.AllWritten());
}

}  // namespace
}  // namespace velbrin
