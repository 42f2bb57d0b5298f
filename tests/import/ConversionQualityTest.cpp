#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "import/ImportSamples.h"
#include "tests/import/TestRecording.h"
#include "tests/support/TempDir.h"

namespace velbrin {
namespace {

using testing::AmplitudeAt;
using testing::Levels;
using testing::Rms;
using testing::StrongestFrequency;
using testing::TempDir;
using testing::Tone;

constexpr double kAmplitude = 0.5;
constexpr double kSeconds = 1.0;
// The resampler's filter rings in and out at the ends; the measurements leave them out.
constexpr std::size_t kEdge = 200;

struct ToneCase {
  std::string name;
  int rate;
  double fromHz;
  double toHz;   // 0: a steady tone
  double alias;  // where a missing filter would fold it to; 0 when it passes
};

void PrintTo(const ToneCase& row, std::ostream* out) {
  *out << row.name;
}

class ConversionQualityTest : public ::testing::TestWithParam<ToneCase> {
 protected:
  // The tone as a 16-bit mono recording, converted; the levels of the middle part.
  std::vector<double> Convert(const ToneCase& row) {
    std::filesystem::path path = dir_ / "tone.wav";
    EXPECT_TRUE(
        testing::WriteRecording(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, row.rate,
                                Tone(row.fromHz, kAmplitude, row.rate, kSeconds, row.toHz)));
    SampleBuffer samples;
    WavReadResult result = ImportSamples(samples, path);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.sampleCount, 8000U);
    std::vector<double> levels = Levels(samples, result.sampleCount);
    return {levels.begin() + kEdge, levels.end() - kEdge};
  }

 private:
  TempDir dir_;
};

TEST_P(ConversionQualityTest, Converts) {
  const ToneCase& row = GetParam();
  std::vector<double> levels = Convert(row);
  const double amplitude = Rms(levels) * std::sqrt(2.0);
  if (row.alias == 0) {
    if (row.toHz == 0) {
      EXPECT_NEAR(StrongestFrequency(levels) / row.fromHz, 1.0, 0.01);
    }
    EXPECT_NEAR(amplitude / kAmplitude, 1.0, 0.01);
    return;
  }
  // Above 4 kHz only the dither's noise is left: far below full scale, and nothing folded back.
  EXPECT_LT(20 * std::log10(Rms(levels)), -40.0);
  EXPECT_LT(AmplitudeAt(levels, row.alias), kAmplitude * 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Tones, ConversionQualityTest,
    ::testing::Values(ToneCase{"Sine1kHzAt44100", 44100, 1000, 0, 0},
                      ToneCase{"Sine1kHzAt48000", 48000, 1000, 0, 0},
                      ToneCase{"Sine3kHzAt44100", 44100, 3000, 0, 0},
                      ToneCase{"Sweep100HzTo3400HzAt44100", 44100, 100, 3400, 0},
                      ToneCase{"Sine5kHzAt44100", 44100, 5000, 0, 3000},
                      ToneCase{"Sine5kHzAt48000", 48000, 5000, 0, 3000},
                      ToneCase{"Sine11kHzAt44100", 44100, 11000, 0, 3000},
                      ToneCase{"Sweep4500HzTo20kHzAt44100", 44100, 4500, 20000, 3000}),
    [](const auto& tone) { return tone.param.name; });

}  // namespace
}  // namespace velbrin
