#include "import/ImportSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "job/RunConversion.h"
#include "job/SignalToNoise.h"
#include "platform/TextEncoding.h"
#include "tests/import/TestRecording.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {
namespace {

using testing::Levels;
using testing::OnFirstChannel;
using testing::Rms;
using testing::TempDir;
using testing::Tone;
using testing::WriteRecording;

constexpr double kAmplitude = 0.5;
const double kToneRms = kAmplitude / std::sqrt(2.0);

std::string Utf8(const platform::Message& message) {
  return message.Rendered();
}

// 8-bit unsigned samples of a 440 Hz tone, as a plain WAV file stores them.
std::vector<std::uint8_t> EightBitTone(int rate, double seconds) {
  std::vector<std::uint8_t> bytes;
  for (float level : Tone(440, kAmplitude, rate, seconds)) {
    bytes.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * level)));
  }
  return bytes;
}

void WriteEightBitWav(const std::filesystem::path& path, int rate, double seconds) {
  testing::WriteFile(path, testing::WavBuilder()
                               .Riff()
                               .Format(1, static_cast<std::uint32_t>(rate), 8)
                               .Data(EightBitTone(rate, seconds))
                               .Bytes());
}

// A one-second 440 Hz tone on the first channel, silence on the others.
std::function<bool(const std::filesystem::path&)> Recording(int format, int channels, int rate) {
  return [=](const std::filesystem::path& path) {
    return WriteRecording(path, format, channels, rate,
                          OnFirstChannel(Tone(440, kAmplitude, rate, 1.0), channels));
  };
}

struct ConvertCase {
  std::string name;
  std::string file;
  std::function<bool(const std::filesystem::path&)> write;
  std::string note;  // after "converted from "
  double rms;        // of the converted levels
  double rmsTolerance;
};

std::vector<ConvertCase> ConvertCases() {
  const int wav = SF_FORMAT_WAV;
  return {
      {"8-bit at 11025/s", "a.wav",
       [](const auto& path) {
         WriteEightBitWav(path, 11025, 1.0);
         return true;
       },
       "8-bit, 1 channel, 11025 Hz", kToneRms, 0.02},
      {"16-bit mono", "b.wav", Recording(wav | SF_FORMAT_PCM_16, 1, 44100),
       "16-bit, 1 channel, 44100 Hz", kToneRms, 0.01},
      // The tone is on one channel of two: the average halves it (the sum or one channel would
      // not).
      {"16-bit stereo", "c.wav", Recording(wav | SF_FORMAT_PCM_16, 2, 48000),
       "16-bit, 2 channels, 48000 Hz", kToneRms / 2, 0.01},
      {"24-bit", "d.wav", Recording(wav | SF_FORMAT_PCM_24, 1, 96000),
       "24-bit, 1 channel, 96000 Hz", kToneRms, 0.01},
      {"32-bit float", "e.wav", Recording(wav | SF_FORMAT_FLOAT, 2, 22050),
       "32-bit float, 2 channels, 22050 Hz", kToneRms / 2, 0.01},
      {"WAVE_FORMAT_EXTENSIBLE", "f.wav", Recording(SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 6, 44100),
       "16-bit, 6 channels, 44100 Hz", kToneRms / 6, 0.03},
      {"FLAC", "g.flac", Recording(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100),
       "FLAC 16-bit, 1 channel, 44100 Hz", kToneRms, 0.01},
      {"AIFF at 8000/s", "h.aiff", Recording(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 8000),
       "AIFF 16-bit, 1 channel, 8000 Hz", kToneRms, 0.01},
      {"Ogg Vorbis", "i.ogg", Recording(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100),
       "Vorbis, 2 channels, 44100 Hz", kToneRms / 2, 0.03},
      {"Opus", "j.opus", Recording(SF_FORMAT_OGG | SF_FORMAT_OPUS, 1, 48000),
       "Opus, 1 channel, 48000 Hz", kToneRms, 0.03},
      {"MP3", "k.mp3", Recording(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, 44100),
       "MP3, 2 channels, 44100 Hz", kToneRms / 2, 0.03},
  };
}

TEST(ImportSamplesTest, ConvertsEveryFormatToEightBitMonoAt8000) {
  TempDir dir;
  for (const ConvertCase& row : ConvertCases()) {
    SCOPED_TRACE(row.name);
    std::filesystem::path path = dir / row.file;
    ASSERT_TRUE(row.write(path));
    SampleBuffer samples;
    WavReadResult result = ImportSamples(samples, path);
    ASSERT_TRUE(result.ok()) << Utf8(result.message);
    EXPECT_EQ(result.sampleCount, 8000U);
    ASSERT_TRUE(result.conversion.has_value());
    EXPECT_EQ(result.conversion->source, row.note);
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_NEAR(Rms(Levels(samples, result.sampleCount)) / row.rms, 1.0, row.rmsTolerance);
    // The levels before rounding come along, each within the dither and the rounding of its
    // sample.
    ASSERT_EQ(result.levels.size(), result.sampleCount);
    for (std::size_t i = 0; i < result.levels.size(); ++i) {
      ASSERT_NEAR(result.levels[i], samples[i], 1.5) << "sample " << i;
    }
  }
}

TEST(ImportSamplesTest, PlainEightBitMonoAt8000IsTheReadersByteForByte) {
  TempDir dir;
  std::filesystem::path path = dir / "plain.wav";
  WriteEightBitWav(path, 8000, 0.5);
  SampleBuffer imported{};
  SampleBuffer read{};
  WavReadResult importedResult = ImportSamples(imported, path);
  WavReadResult readResult = ReadWavSamples(read, path);
  ASSERT_TRUE(importedResult.ok());
  EXPECT_EQ(importedResult.sampleCount, 4000U);
  EXPECT_EQ(importedResult.sampleCount, readResult.sampleCount);
  EXPECT_EQ(importedResult.conversion, readResult.conversion);
  EXPECT_EQ(importedResult.warnings, readResult.warnings);
  EXPECT_EQ(imported, read);
  EXPECT_TRUE(importedResult.levels.empty());
}

TEST(ImportSamplesTest, EightBitThroughLibsndfileKeepsItsBytes) {
  // 8-bit mono at 8000/s in other containers: the extensible WAV format is the reader's, AIFF
  // goes through libsndfile; neither may be requantised.
  TempDir dir;
  const std::vector<std::uint8_t> bytes = EightBitTone(8000, 0.25);
  std::vector<float> levels;
  for (std::uint8_t byte : bytes) {
    levels.push_back(static_cast<float>(byte - 128) / 128.0F);
  }
  for (int format : {SF_FORMAT_WAVEX | SF_FORMAT_PCM_U8, SF_FORMAT_AIFF | SF_FORMAT_PCM_S8}) {
    std::filesystem::path path = dir / "eight.snd";
    ASSERT_TRUE(WriteRecording(path, format, 1, 8000, levels));
    SampleBuffer samples;
    WavReadResult result = ImportSamples(samples, path);
    ASSERT_TRUE(result.ok()) << format;
    ASSERT_EQ(result.sampleCount, bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), samples.begin())) << format;
  }
}

TEST(ImportSamplesTest, FilesNeitherReaderTakesGetTheWavReadersMessage) {
  TempDir dir;
  struct Case {
    std::string what;
    std::string content;  // empty: no file at all
  };
  const Case cases[] = {
      {"a missing file", ""},
      {"text", "not a recording, just text\n"},
      {"a RIFF header and nothing else", std::string("RIFF\x04\0\0\0WAVE", 12)},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    std::filesystem::path path = dir / (row.what + ".wav");
    if (!row.content.empty()) {
      testing::WriteFile(path, row.content);
    }
    SampleBuffer samples;
    WavReadResult imported = ImportSamples(samples, path);
    WavReadResult read = ReadWavSamples(samples, path);
    EXPECT_FALSE(imported.ok());
    EXPECT_EQ(imported.error, read.error);
    EXPECT_EQ(imported.message, read.message);
  }
}

TEST(ImportSamplesTest, ADamagedRecordingIsRefusedRatherThanCutShort) {
  struct Case {
    std::string what;
    std::string file;
    int format;
    std::size_t (*keep)(std::size_t size);  // how many bytes of the file are left
    std::string message;                    // its start
  };
  const Case cases[] = {
      {"FLAC cut in half", "cut.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
       [](std::size_t size) { return size / 2; }, "录音文件解码失败: "},
      // Without its last page an Ogg stream declares no length, and libsndfile decodes it without
      // an error up to the cut.
      {"Ogg without its last page", "cut.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS,
       [](std::size_t size) { return size - 100; }, "录音文件不完整: 文件没有声明长度"},
  };
  TempDir dir;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    std::filesystem::path path = dir / row.file;
    ASSERT_TRUE(
        WriteRecording(path, row.format, 1, 44100, Tone(440, kAmplitude, 44100, 2.0, 3000)));
    std::string whole = testing::ReadFile(path);
    testing::WriteFile(path, std::string_view(whole).substr(0, row.keep(whole.size())));
    SampleBuffer samples;
    WavReadResult result = ImportSamples(samples, path);
    EXPECT_EQ(result.error, WavError::UnsupportedFormat);
    EXPECT_EQ(Utf8(result.message).rfind(row.message, 0), 0U) << Utf8(result.message);
  }
}

TEST(ImportSamplesTest, TheSampleLimitCountsConvertedSamples) {
  TempDir dir;
  // 9 s at 44100/s come to 72000 samples at 8000/s, more than a run takes.
  std::filesystem::path tooLong = dir / "long.wav";
  ASSERT_TRUE(WriteRecording(tooLong, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
                             Tone(440, kAmplitude, 44100, 9.0)));
  SampleBuffer samples;
  WavReadResult refused = ImportSamples(samples, tooLong);
  EXPECT_EQ(refused.error, WavError::TooManySamples);
  EXPECT_NE(Utf8(refused.message).find("72000"), std::string::npos) << Utf8(refused.message);
  EXPECT_NE(Utf8(refused.message).find("65536"), std::string::npos) << Utf8(refused.message);
  // A bank's buffer holds them, and the limit is the buffer's.
  std::vector<std::uint8_t> bank(72001);
  WavReadResult taken = ImportSamples(bank, tooLong);
  ASSERT_TRUE(taken.ok()) << Utf8(taken.message);
  EXPECT_EQ(taken.sampleCount, 72000U);
  EXPECT_EQ(ImportSamples(std::span(bank).first(71999), tooLong).error, WavError::TooManySamples);

  // 100000 8-bit samples at 16000/s are too many for the reader but 50000 once resampled.
  std::filesystem::path fits = dir / "fits.wav";
  WriteEightBitWav(fits, 16000, 100000 / 16000.0);
  WavReadResult converted = ImportSamples(samples, fits);
  ASSERT_TRUE(converted.ok()) << Utf8(converted.message);
  EXPECT_EQ(converted.sampleCount, 50000U);
}

// A loop keeps its place in the sound: its positions move with the rate.
TEST(ImportSamplesTest, AConvertedWavKeepsItsLoopAtThePlaybackRate) {
  struct Case {
    std::uint16_t bits;
    std::uint32_t rate;
    testing::WavBuilder::Loop loop;  // in the file's samples, its last one played
    SampleLoop converted;
  };
  const Case cases[] = {
      {16, 8000, {100, 199}, {100, 200}},
      {8, 16000, {1000, 2999}, {500, 1500}},
      {16, 44100, {4410, 8819}, {800, 1600}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> data(c.rate / 2 * (c.bits / 8), 0x10);
    const std::vector<std::uint8_t> file =
        testing::WavBuilder().Riff().Format(1, c.rate, c.bits).Data(data).Sampler({c.loop}).Bytes();
    SampleBuffer samples;
    const WavReadResult read = ImportSampleBytes(file, samples);
    ASSERT_TRUE(read.ok()) << Utf8(read.message);
    ASSERT_TRUE(read.conversion.has_value()) << c.rate;
    EXPECT_EQ(read.loop, c.converted) << c.bits << "-bit at " << c.rate;
  }
}

// A gigabyte (sparse: it takes no room on the disk) is far beyond any clip, whatever it holds.
TEST(ImportSamplesTest, AHugeFileIsRefusedAsTooLarge) {
  TempDir dir;
  std::filesystem::path huge = dir / "huge.wav";
  testing::WriteFile(huge, testing::PlainWav(EightBitTone(8000, 1.0)));
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
  SampleBuffer samples;
  WavReadResult refused = ImportSamples(samples, huge);
  EXPECT_EQ(refused.error, WavError::FileTooLarge);
  EXPECT_EQ(Utf8(refused.message).rfind("录音文件过大: 超过 ", 0), 0U) << Utf8(refused.message);
}

TEST(ImportSamplesTest, ClippingIsCountedAndWarnedAndRunsRepeatByteForByte) {
  TempDir dir;
  std::filesystem::path loud = dir / "loud.wav";
  ASSERT_TRUE(
      WriteRecording(loud, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100, Tone(440, 1.5, 44100, 0.5)));
  SampleBuffer first;
  SampleBuffer second;
  WavReadResult result = ImportSamples(first, loud);
  ASSERT_TRUE(result.ok());
  ASSERT_EQ(result.warnings.size(), 1U);
  EXPECT_NE(Utf8(result.warnings[0]).find("clipped"), std::string::npos);
  ImportSamples(second, loud);
  EXPECT_TRUE(std::equal(first.begin(), first.begin() + result.sampleCount, second.begin()));

  // Full scale of a 16-bit file is in range (at 8000/s, where no filter rings past it).
  std::filesystem::path full = dir / "full.wav";
  ASSERT_TRUE(WriteRecording(full, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000,
                             Tone(1000, 32767.0 / 32768.0, 8000, 0.5)));
  EXPECT_TRUE(ImportSamples(first, full).warnings.empty());
}

TEST(ImportSamplesTest, ARunOnAConvertedRecordingWritesItsUsualOutputsAndSaysSo) {
  TempDir dir;
  RunSettings settings;
  settings.wavPath = dir / "voice.wav";
  settings.baseName = platform::FileText::Gbk("voice");
  ASSERT_TRUE(WriteRecording(settings.wavPath, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100,
                             OnFirstChannel(Tone(440, kAmplitude, 44100, 0.5), 2)));
  testing::RecordingSink sink;
  RunOutcome outcome = RunConversion(settings, sink, ImportSamples);
  ASSERT_EQ(outcome.status, RunStatus::Completed) << sink.AllText();
  EXPECT_EQ(outcome.sampleCount, 4000U);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"adpcm_voice.h", "voice.out", "voice.wav"}));
  EXPECT_NE(sink.AllText().find("已从 16-bit (2 个声道, 44100 Hz) 转换为 8 位单声道 8000 Hz"),
            std::string::npos)
      << sink.AllText();
}

// Aimed at the recording, the optimal encoder's codes come closer to it than those aimed at the
// 8-bit samples, which a reader without the levels leaves it; the completion message says both.
TEST(ImportSamplesTest, TheOptimalEncoderAimsAtTheRecordingBeforeItsRounding) {
  TempDir dir;
  RunSettings settings;
  settings.wavPath = dir / "quiet.wav";
  settings.baseName = platform::FileText::Gbk("quiet");
  settings.encoder = Encoder::Optimal;
  ASSERT_TRUE(WriteRecording(settings.wavPath, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
                             Tone(440, 0.03, 44100, 0.5)));
  testing::RecordingSink sink;
  const RunOutcome aimed = RunConversion(settings, sink, ImportSamples);
  ASSERT_EQ(aimed.status, RunStatus::Completed) << sink.AllText();
  ASSERT_TRUE(aimed.recordingSignalToNoiseDb.has_value());
  EXPECT_NE(Utf8(aimed.message).find("dB (对照原录音)"), std::string::npos) << Utf8(aimed.message);

  std::vector<float> levels;
  const SampleReader withoutLevels = [&levels](std::span<std::uint8_t> samples,
                                               const std::filesystem::path& path) {
    WavReadResult read = ImportSamples(samples, path);
    levels = std::exchange(read.levels, {});
    return read;
  };
  settings.baseName = platform::FileText::Gbk("eight");
  const RunOutcome eightBit = RunConversion(settings, sink, withoutLevels);
  ASSERT_EQ(eightBit.status, RunStatus::Completed) << sink.AllText();
  EXPECT_FALSE(eightBit.recordingSignalToNoiseDb.has_value());
  const std::string copy = testing::ReadFile(dir / "eight.out");  // ends with the decoded samples
  const std::vector<std::uint8_t> decoded(copy.end() - eightBit.sampleCount, copy.end());
  const double eightBitAgainstRecording = SignalToNoiseDb(levels, decoded);
  EXPECT_GT(*aimed.recordingSignalToNoiseDb, eightBitAgainstRecording + 1.0);
  EXPECT_GT(eightBit.signalToNoiseDb, aimed.signalToNoiseDb);
}

}  // namespace
}  // namespace velbrin
