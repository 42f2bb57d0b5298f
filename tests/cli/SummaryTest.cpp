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

RunOutcome Outcome(std::vector<OutputResult> outputs) {
  RunOutcome outcome;
  outcome.sampleCount = 1001;
  outcome.signalToNoiseDb = 20;
  outcome.outputs = std::move(outputs);
  return outcome;
}

TEST(FormatSummaryTest, ListsTheInputItsFiguresAndTheFilesWritten) {
  RunOutcome outcome = Outcome({{"out/./adpcm_tone.h", true}, {"out/tone.out", true}});
  EXPECT_EQ(FormatSummary("clips/tone.wav", outcome, 0, 0x80),
            "clips/tone.wav: 1001 samples, 8:4, valpred 0x80, SNR 20.00 dB, wrote "
            "out/adpcm_tone.h out/tone.out\n");
}

TEST(FormatSummaryTest, LeavesOutFilesThatWereNotWritten) {
  RunOutcome outcome = Outcome({{"wav_tone.h", false}, {"pcm_tone.m", true}});
  EXPECT_EQ(FormatSummary("tone.wav", outcome, 1, 0x0a),
            "tone.wav: 1001 samples, 8:2, valpred 0x0a, SNR 20.00 dB, wrote pcm_tone.m\n");
}

TEST(FormatSummaryTest, SaysSoWhenNothingWasWritten) {
  for (const auto& outputs : {std::vector<OutputResult>{}, {{"tone.out", false}}}) {
    std::string line = FormatSummary("tone.wav", Outcome(outputs), 0, 0xff);
    EXPECT_EQ(line, "tone.wav: 1001 samples, 8:4, valpred 0xff, SNR 20.00 dB, wrote nothing\n");
  }
}

}  // namespace
}  // namespace velbrin::cli
