#include "cli/Summary.h"

#include <gtest/gtest.h>

#include <limits>

namespace velbrin::cli {
namespace {

TEST(FormatDecibelsTest, TwoDecimalsOrInfinity) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double decibels;
    const char* text;
  };
  const Case cases[] = {
      {kInf, "inf"},     {-kInf, "-inf"}, {0, "0.00"},     {18.844, "18.84"},
      {18.846, "18.85"}, {-3.5, "-3.50"}, {100, "100.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDecibels(c.decibels), c.text) << c.decibels;
  }
}

RunOutcome Outcome(std::vector<OutputResult> outputs, RatioMode ratio = RatioMode::FourBit,
                   std::uint8_t valpred = 0x80) {
  RunOutcome outcome;
  outcome.sampleCount = 1001;
  outcome.ratio = ratio;
  outcome.valpredInitial = valpred;
  outcome.signalToNoiseDb = 20;
  outcome.outputs = std::move(outputs);
  return outcome;
}

TEST(FormatSummaryTest, ListsTheInputItsFiguresAndTheFilesWritten) {
  RunOutcome outcome = Outcome({{"out/./adpcm_tone.h", true}, {"out/tone.out", true}});
  EXPECT_EQ(FormatSummary("clips/tone.wav", outcome),
            "clips/tone.wav: 1001 samples, 8:4, valpred 0x80, SNR 20.00 dB, wrote "
            "out/adpcm_tone.h out/tone.out\n");
}

TEST(FormatSummaryTest, LeavesOutFilesThatWereNotWritten) {
  RunOutcome outcome =
      Outcome({{"wav_tone.h", false}, {"pcm_tone.m", true}}, RatioMode::TwoBit, 0x0a);
  EXPECT_EQ(FormatSummary("tone.wav", outcome),
            "tone.wav: 1001 samples, 8:2, valpred 0x0a, SNR 20.00 dB, wrote pcm_tone.m\n");
}

TEST(FormatSummaryTest, SaysSoWhenNothingWasWritten) {
  for (const auto& outputs : {std::vector<OutputResult>{}, {{"tone.out", false}}}) {
    std::string line = FormatSummary("tone.wav", Outcome(outputs, RatioMode::FourBit, 0xff));
    EXPECT_EQ(line, "tone.wav: 1001 samples, 8:4, valpred 0xff, SNR 20.00 dB, wrote nothing\n");
  }
}

// A converted recording's figure is the one against the recording, the 8-bit one beside it.
TEST(FormatSummaryTest, GivesAConvertedRecordingsFigureAgainstTheRecording) {
  RunOutcome outcome = Outcome({{"tone.out", true}});
  outcome.recordingSignalToNoiseDb = 23.684;
  EXPECT_EQ(FormatSummary("tone.wav", outcome),
            "tone.wav: 1001 samples, 8:4, valpred 0x80, SNR 23.68 dB against the recording "
            "(20.00 dB against the 8-bit samples), wrote tone.out\n");
}

// A lower rate is named, and where the optimal search aimed at the samples rather than the
// ticks the player plays (the filter at a lower rate), the line says so.
TEST(RateNoteTest, NamesALowerRateAndAnInexactSearch) {
  struct Case {
    CodingRate rate;
    Encoder encoder;
    std::optional<PostFilter> filter;
    const char* text;
  };
  const Case cases[] = {
      {CodingRate::Full, Encoder::Optimal, PostFilter::TwoTap, ""},
      {CodingRate::Half, Encoder::Standard, std::nullopt, ", coded at 4000/s"},
      {CodingRate::Half, Encoder::Optimal, PostFilter::Off, ", coded at 4000/s"},
      {CodingRate::ThreeQuarters, Encoder::Standard, PostFilter::TwoTap, ", coded at 6000/s"},
      {CodingRate::ThreeQuarters, Encoder::Optimal, PostFilter::TwoTap,
       ", coded at 6000/s (the filtered search aims at its samples, not exactly at the ticks)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RateNote(c.rate, c.encoder, c.filter), c.text);
  }
}

TEST(FormatShapingTest, SaysWhatTrimmingAndNormalizingDid) {
  struct Case {
    ShapingReport shaping;
    const char* text;
  };
  const Case cases[] = {
      {{}, ""},
      {{800, 12, false, std::nullopt}, ", trimmed 812 samples (800 leading, 12 trailing)"},
      {{0, 0, true, std::nullopt}, ", nothing but silence, not trimmed"},
      {{0, 5, false, 4.0}, ", trimmed 5 samples (0 leading, 5 trailing), normalized by +12.04 dB"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatShaping(c.shaping), c.text);
  }
}

// What the importer converted comes after the count.
TEST(FormatSummaryTest, SaysWhatTheImporterDidToTheInput) {
  struct Case {
    const char* source;
    const char* counted;
  };
  const Case cases[] = {
      {"16-bit, 2 channels, 44100 Hz",
       "1001 samples (converted from 16-bit, 2 channels, 44100 Hz), 8:4,"},
      {"FLAC 24-bit, 1 channel, 48000 Hz",
       "1001 samples (converted from FLAC 24-bit, 1 channel, 48000 Hz), 8:4,"},
  };
  for (const Case& c : cases) {
    RunOutcome outcome = Outcome({{"tone.out", true}});
    outcome.conversion = SourceConversion{.source = c.source};
    std::string line = FormatSummary("tone.wav", outcome);
    EXPECT_EQ(line, std::string("tone.wav: ") + c.counted +
                        " valpred 0x80, SNR 20.00 dB, wrote tone.out\n");
  }
}

}  // namespace
}  // namespace velbrin::cli
