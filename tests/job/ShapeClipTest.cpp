#include "job/ShapeClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codec/SampleBuffer.h"

namespace velbrin {
namespace {

using Samples = std::vector<std::uint8_t>;
using Levels = std::vector<float>;

// A clip as a reader gives it: 8-bit samples and, for a converted recording, their levels.
struct Clip {
  Samples samples;
  Levels levels;
};

Clip Converted(const Levels& levels) {
  Clip clip{{}, levels};
  for (const float level : levels) {
    clip.samples.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(level), 0L, 255L)));
  }
  return clip;
}

// `count` samples of a tone `amplitude` steps either side of the mid level.
Levels Tone(std::size_t count, double amplitude) {
  Levels levels;
  for (std::size_t i = 0; i < count; ++i) {
    levels.push_back(
        static_cast<float>(128 + amplitude * std::sin(0.3 * static_cast<double>(i) + 1)));
  }
  return levels;
}

Levels Joined(std::initializer_list<Levels> parts) {
  Levels joined;
  for (const Levels& part : parts) {
    joined.insert(joined.end(), part.begin(), part.end());
  }
  return joined;
}

// Quiet enough to carry nothing: half a step of dither around the middle, below -45 dBFS.
Levels Hiss(std::size_t count) {
  Levels levels;
  for (std::size_t i = 0; i < count; ++i) {
    levels.push_back(i % 2 == 0 ? 128.6F : 127.5F);
  }
  return levels;
}

struct ShapeCase {
  std::string name;
  Clip clip;
  ClipShaping shaping;
  ShapingReport expected;
  std::size_t keptFrom;  // the first sample kept, of the clip as read
};

ShapingReport Trimmed(std::uint32_t leading, std::uint32_t trailing) {
  return {leading, trailing, false, std::nullopt};
}

ShapingReport Scaled(double gain) {
  return {0, 0, false, gain};
}

std::vector<ShapeCase> ShapeCases() {
  const Levels tone = Tone(300, 20);
  const Samples wavSilence(100, 128);
  Samples eightBit = wavSilence;
  eightBit.insert(eightBit.end(), {140, 100, 150, 129, 127, 128});
  const ClipShaping trim{true, false};
  const ClipShaping normalize{false, true};
  return {
      {"silence only stays whole", Converted(Hiss(500)), trim, {0, 0, true, std::nullopt}, 0},
      {"sound from the first sample", Converted(Joined({tone, Hiss(90)})), trim, Trimmed(0, 90), 0},
      {"a dither-only tail", Converted(Joined({Hiss(1000), tone, Hiss(333)})), trim,
       Trimmed(1000 - kLeadInSamples, 333), 1000 - kLeadInSamples},
      {"lead-in shorter than its margin", Converted(Joined({Hiss(10), tone})), trim, Trimmed(0, 0),
       0},
      {"an 8-bit WAV: within 128 ± 1 is silence",
       {eightBit, {}},
       trim,
       Trimmed(100 - kLeadInSamples, 3),
       100 - kLeadInSamples},
      {"an already full-scale clip is not scaled", Converted(Joined({Tone(400, 90), {255.5F}})),
       normalize, Trimmed(0, 0), 0},
      {"a clipped clip is not scaled", Converted(Tone(400, 140)), normalize, Trimmed(0, 0), 0},
      {"digital silence is not scaled", Converted(Levels(50, 128.0F)), normalize, Trimmed(0, 0), 0},
      {"hiss is not scaled", Converted(Hiss(500)), normalize, Trimmed(0, 0), 0},
      {"an 8-bit WAV's dither is not scaled",
       {Samples{127, 128, 129, 128, 127, 129}, {}},
       normalize,
       Trimmed(0, 0),
       0},
      {"an 8-bit DC offset is not scaled", {Samples(300, 130), {}}, normalize, Trimmed(0, 0), 0},
      {"silence at 127 is not scaled", {Samples(300, 127), {}}, normalize, Trimmed(0, 0), 0},
      {"a converted DC offset is not scaled", Converted(Levels(300, 140.25F)), normalize,
       Trimmed(0, 0), 0},
      {"a gain under 1 dB is not worth a new dither", Converted(Tone(300, 88)), normalize,
       Trimmed(0, 0), 0},
      {"a quiet recording is scaled up to the margin", Converted(tone), normalize,
       Scaled((127.5 - 0.5 - kNormalizingMargin) / 20), 0},
      {"an 8-bit WAV is scaled until the margin of the nearer rail",
       {eightBit, {}},
       normalize,
       Scaled((128.0 - kNormalizingMargin) / 28),
       0},
  };
}

TEST(ShapeClipTest, KeepsWhatCarriesSoundAndScalesOnlyQuietRecordings) {
  for (const ShapeCase& row : ShapeCases()) {
    SCOPED_TRACE(row.name);
    auto buffer = std::make_unique<SampleBuffer>();
    std::copy(row.clip.samples.begin(), row.clip.samples.end(), buffer->begin());
    WavReadResult read;
    read.sampleCount = static_cast<std::uint32_t>(row.clip.samples.size());
    read.levels = row.clip.levels;
    const ShapingReport report = ShapeClip(row.shaping, *buffer, read);
    EXPECT_EQ(report.leadingTrimmed, row.expected.leadingTrimmed);
    EXPECT_EQ(report.trailingTrimmed, row.expected.trailingTrimmed);
    EXPECT_EQ(report.onlySilence, row.expected.onlySilence);
    ASSERT_EQ(report.gain.has_value(), row.expected.gain.has_value());
    if (report.gain) {
      EXPECT_NEAR(*report.gain / *row.expected.gain, 1, 0.02);
    }
    ASSERT_EQ(read.sampleCount, row.clip.samples.size() - report.Trimmed());
    const bool scaled = report.gain.has_value();
    if (!scaled) {  // what is kept is the clip as read, sample for sample and level for level
      EXPECT_TRUE(std::equal(buffer->begin(), buffer->begin() + read.sampleCount,
                             row.clip.samples.begin() + static_cast<long>(row.keptFrom)));
      if (!row.clip.levels.empty()) {
        EXPECT_TRUE(std::equal(read.levels.begin(), read.levels.end(),
                               row.clip.levels.begin() + static_cast<long>(row.keptFrom)));
      }
    }
    EXPECT_EQ(read.levels.empty(), row.clip.levels.empty() && !scaled);
    if (!read.levels.empty()) {
      EXPECT_EQ(read.levels.size(), read.sampleCount);
    }
  }
}

// A loop is sound to the firmware, which plays it again: trimming keeps it whole, silent or not,
// and moves it with the samples.
TEST(ShapeClipTest, TrimmingKeepsTheLoopAndMovesIt) {
  struct Case {
    const char* name;
    SampleLoop loop;
    std::uint32_t leading;
    std::uint32_t trailing;
  };
  // 1000 samples of hiss, 300 of tone, 333 of hiss.
  const Case cases[] = {
      {"inside the sound", {1100, 1200}, 1000 - kLeadInSamples, 333},
      {"in the leading silence", {500, 1100}, 500, 333},
      {"into the trailing silence", {1200, 1500}, 1000 - kLeadInSamples, 133},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Clip clip = Converted(Joined({Hiss(1000), Tone(300, 20), Hiss(333)}));
    auto buffer = std::make_unique<SampleBuffer>();
    std::copy(clip.samples.begin(), clip.samples.end(), buffer->begin());
    WavReadResult read;
    read.sampleCount = static_cast<std::uint32_t>(clip.samples.size());
    read.levels = clip.levels;
    read.loop = c.loop;
    const ShapingReport report = ShapeClip({true, false}, *buffer, read);
    EXPECT_EQ(report.leadingTrimmed, c.leading);
    EXPECT_EQ(report.trailingTrimmed, c.trailing);
    ASSERT_TRUE(read.loop.has_value());
    EXPECT_EQ(read.loop->start, c.loop.start - c.leading);
    EXPECT_EQ(read.loop->end, c.loop.end - c.leading);
    EXPECT_LE(read.loop->end, read.sampleCount);
  }
}

// Scaled, the levels reach the margin of the nearer rail and never pass it, about their own mean,
// so that a DC offset stays; the samples follow them within the dither, and an 8-bit
// recording's samples are its scaled levels rounded.
TEST(ShapeClipTest, NormalizedLevelsReachTheMarginAboutTheirMeanAndTheSamplesFollowThem) {
  struct Case {
    const char* name;
    bool converted;
    double offset;  // of the tone's centre from the mid level
  };
  for (const Case& c :
       {Case{"converted", true, 0}, Case{"8-bit", false, 0},
        Case{"converted with a DC offset", true, 30}, Case{"8-bit with a DC offset", false, -20}}) {
    SCOPED_TRACE(c.name);
    Levels tone = Tone(2000, c.converted ? 6.3 : 6);
    for (float& level : tone) {
      level += static_cast<float>(c.offset);
    }
    const Clip clip = c.converted ? Converted(tone) : Clip{Converted(tone).samples, {}};
    auto buffer = std::make_unique<SampleBuffer>();
    std::copy(clip.samples.begin(), clip.samples.end(), buffer->begin());
    WavReadResult read;
    read.sampleCount = static_cast<std::uint32_t>(clip.samples.size());
    read.levels = clip.levels;
    ASSERT_TRUE(ShapeClip({false, true}, *buffer, read).gain.has_value());
    const auto [low, high] = std::minmax_element(read.levels.begin(), read.levels.end());
    EXPECT_NEAR(std::min(*low, 255 - *high), kNormalizingMargin, 1e-3);
    double sum = 0;
    for (const float level : read.levels) {
      sum += level;
    }
    EXPECT_NEAR(sum / static_cast<double>(read.levels.size()), 128 + c.offset, 0.1);
    for (std::size_t i = 0; i < read.sampleCount; ++i) {
      ASSERT_NEAR((*buffer)[i], read.levels[i], c.converted ? 1.5 : 0.5) << "sample " << i;
    }
  }
}

}  // namespace
}  // namespace velbrin
