#include "cli/Summary.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/TextEncoding.h"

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

// The reader's notes come after the count; of the importer's, only its plain account of the source.
TEST(FormatSummaryTest, SaysWhatTheReaderDidToTheInput) {
  using platform::Gbk;
  struct Case {
    std::vector<std::string> notes;  // GBK
    const char* counted;
  };
  const Case cases[] = {
      {{Gbk("已转换为 8 位单声道 8000 Hz: converted from 16-bit, 2 channels, 44100 Hz")},
       "1001 samples (converted from 16-bit, 2 channels, 44100 Hz), 8:4,"},
      {{Gbk("已裁剪")}, "1001 samples (已裁剪), 8:4,"},
      {{"converted from FLAC 24-bit, 1 channel, 48000 Hz", "second"},
       "1001 samples (converted from FLAC 24-bit, 1 channel, 48000 Hz; second), 8:4,"},
  };
  for (const Case& c : cases) {
    RunOutcome outcome = Outcome({{"tone.out", true}});
    outcome.notes = c.notes;
    std::string line = FormatSummary("tone.wav", outcome, 0, 0x80);
    EXPECT_EQ(line, std::string("tone.wav: ") + c.counted +
                        " valpred 0x80, SNR 20.00 dB, wrote tone.out\n");
  }
}

}  // namespace
}  // namespace velbrin::cli
