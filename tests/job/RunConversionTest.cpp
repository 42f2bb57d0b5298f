#include "job/RunConversion.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "codec/CodeClip.h"
#include "codec/CodeFourBit.h"
#include "codec/CodeTwoBit.h"
#include "codec/PlaybackInterpolation.h"
#include "export/WriteHeaderFile.h"
#include "export/WritePlotScript.h"
#include "platform/TextEncoding.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "wav/ReadWavSamples.h"
#include "wav/WriteListeningCopy.h"

namespace velbrin {
namespace {

namespace fs = std::filesystem;

// Headers carry the time they were made; a fixed one makes them comparable.
constexpr platform::HeaderDate kFixedDate{1204898700};
using platform::MessageKind;
using testing::FileContents;
using testing::ReadFile;
using testing::RecordingSink;
using testing::TempDir;
using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, std::string>;  // name -> content

// A tone with a little noise, so that both codecs move their step up and down.
Bytes Tone(std::size_t count, unsigned seed = 1) {
  Bytes samples(count);
  unsigned noise = seed;
  for (std::size_t i = 0; i < count; ++i) {
    noise = noise * 1103515245u + 12345u;
    int wave = static_cast<int>((i * 9) % 200) - 100;
    samples[i] = static_cast<std::uint8_t>(128 + wave + static_cast<int>((noise >> 16) % 16) - 8);
  }
  return samples;
}

// What a run must write, worked out by calling the codec and the formatters directly.
struct ExpectedRun {
  SampleBuffer input{};
  CodedClip clip;
};

std::unique_ptr<ExpectedRun> Expect(const Bytes& samples, const RunSettings& settings) {
  auto expected = std::make_unique<ExpectedRun>();
  std::copy(samples.begin(), samples.end(), expected->input.begin());
  if (settings.ratio == RatioMode::TwoBit) {
    CodeTwoBit(samples, settings.debug, expected->clip);
  } else {
    CodeFourBit(samples, settings.debug, expected->clip);
  }
  return expected;
}

// Every output of the run, named as the file system spells them.
Files ExpectedFiles(const ExpectedRun& e, const std::string& base) {
  const std::uint32_t count = e.clip.count;
  const std::uint32_t packedLength = e.clip.ratio == RatioMode::TwoBit ? count / 4 : count / 2;
  const std::map<std::string, std::span<const std::uint8_t>> arrays{
      {"wav_", std::span(e.input).first(count)},
      {"adpcm_", std::span(e.clip.packed).first(packedLength)},
      {"pcm_", std::span(e.clip.decoded).first(count)},
      {"adpcm4_", std::span(e.clip.codes).first(count)},
  };
  const platform::ClockReading clock = platform::ReadClock(kFixedDate);
  Files files;
  for (const auto& [prefix, data] : arrays) {
    files[prefix + base + ".h"] = FormatHeaderFile(data, platform::FileText::Gbk(prefix + base),
                                                   HeaderFacts::Of(e.clip), clock);
    files[prefix + base + ".m"] = FormatPlotScript(data);
  }
  files[base + ".out"] = FormatListeningCopy(std::span(e.clip.decoded).first(count));
  return files;
}

class RunConversionTest : public ::testing::Test {
 protected:
  fs::path WriteWav(const Bytes& samples, std::uint32_t rate = 8000) {
    fs::path path = input_ / "tone.wav";
    testing::WriteFile(path, testing::WavBuilder().Riff().Format(1, rate).Data(samples).Bytes());
    return path;
  }

  RunSettings EveryOutput(const Bytes& samples, RatioMode ratio) {
    RunSettings settings;
    settings.wavPath = WriteWav(samples);
    settings.baseName = platform::FileText::Gbk("tone");
    settings.outputFolder = output_.path();
    settings.ratio = ratio;
    settings.outputs = OutputSet::All();
    settings.date = kFixedDate;
    return settings;
  }

  TempDir input_;
  TempDir output_;
  RecordingSink sink_;
};

// The dialog's defaults: "adpcm_.h" and the listening copy, "8:4", "bebug"; no output file chosen
// yet, so the outputs go beside the recording.
TEST_F(RunConversionTest, DefaultSettingsWriteTheHeaderAndTheListeningCopyBesideTheWav) {
  const Bytes samples = Tone(1000);
  RunSettings settings;
  settings.wavPath = WriteWav(samples);
  settings.baseName = platform::FileText::Gbk("tone");
  settings.date = kFixedDate;
  const fs::path workingFolder = fs::current_path();

  RunOutcome outcome = RunConversion(settings, sink_);

  ASSERT_EQ(outcome.status, RunStatus::Completed) << sink_.AllText();
  EXPECT_EQ(input_.Files(), (std::vector<std::string>{"adpcm_tone.h", "tone.out", "tone.wav"}));
  Files expected = ExpectedFiles(*Expect(samples, settings), "tone");
  EXPECT_EQ(ReadFile(input_ / "adpcm_tone.h"), expected["adpcm_tone.h"]);
  EXPECT_NE(expected["adpcm_tone.h"].find(platform::Gbk("压缩后数据大小: 500")), std::string::npos);
  EXPECT_EQ(ReadFile(input_ / "tone.out"), expected["tone.out"]);
  EXPECT_EQ(fs::file_size(input_ / "tone.out"), 44u + 1000u);

  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].kind, MessageKind::Completion);
  EXPECT_EQ(sink_.messages[0].text, "编码完成!");
  EXPECT_EQ(outcome.sampleCount, 1000u);
  EXPECT_EQ(outcome.ratio, RatioMode::FourBit);
  EXPECT_EQ(outcome.valpredInitial, Expect(samples, settings)->clip.valpredInitial);
  EXPECT_EQ(fs::current_path(), workingFolder);
}

// Each output carries its own array, with the packed codes cut to whole bytes; count 0 writes
// every output empty.
TEST_F(RunConversionTest, EveryOutputCarriesItsArray) {
  struct Case {
    RatioMode ratio;
    std::size_t count;
  };
  constexpr RatioMode k84 = RatioMode::FourBit;
  constexpr RatioMode k82 = RatioMode::TwoBit;
  for (const Case& c :
       {Case{k84, 1001}, Case{k82, 1003}, Case{k84, 0}, Case{k82, 0}, Case{k82, 65536}}) {
    TempDir output;
    const Bytes samples = Tone(c.count, static_cast<unsigned>(c.count));
    RunSettings settings = EveryOutput(samples, c.ratio);
    settings.outputFolder = output.path();
    settings.debug = false;

    RunOutcome outcome = RunConversion(settings, sink_);

    ASSERT_EQ(outcome.status, RunStatus::Completed) << sink_.AllText();
    EXPECT_EQ(outcome.sampleCount, c.count);
    EXPECT_TRUE(FileContents(output.path()) == ExpectedFiles(*Expect(samples, settings), "tone"))
        << "ratio " << static_cast<int>(c.ratio) << ", " << c.count << " samples";
  }
}

// A run asked to choose the post filter says the clip's in the headers of its codes, and plays,
// shows and measures the filtered output; a run that leaves it off writes what it always did.
TEST_F(RunConversionTest, ThePostFilterIsInTheCodesHeadersAndInWhatPlays) {
  // A low tone, which the filter's optimal codes play closer.
  Bytes samples(3000);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::uint8_t>(128 + 100 * std::sin(0.2 * static_cast<double>(i)));
  }
  struct Case {
    PostFilterChoice choice;
    Encoder encoder;
    const char* define;  // in adpcm_ and adpcm4_; nullptr for none
  };
  const Case cases[] = {
      {PostFilterChoice::On, Encoder::Standard, "#define postfilter_adpcm_tone  1  //"},
      {PostFilterChoice::Auto, Encoder::Optimal, "#define postfilter_adpcm_tone  1  //"},
      // The standard encoder's codes are not aimed at the filter, which then plays farther away.
      {PostFilterChoice::Auto, Encoder::Standard, "#define postfilter_adpcm_tone  0  //"},
      {PostFilterChoice::Off, Encoder::Optimal, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "choice " << static_cast<int>(c.choice) << ", encoder "
                                      << static_cast<int>(c.encoder));
    TempDir output;
    RunSettings settings = EveryOutput(samples, RatioMode::FourBit);
    settings.outputFolder = output.path();
    settings.encoder = c.encoder;
    settings.filter = c.choice;
    sink_.messages.clear();

    const RunOutcome outcome = RunConversion(settings, sink_);

    ASSERT_EQ(outcome.status, RunStatus::Completed) << sink_.AllText();
    auto clip = std::make_unique<CodedClip>();
    CodeClip(samples, {RatioMode::FourBit, true, c.encoder, c.choice}, *clip);
    EXPECT_EQ(ReadFile(output / "tone.out"), FormatListeningCopy(clip->Decoded()));
    const std::string adpcm = ReadFile(output / "adpcm_tone.h");
    const std::string codes = ReadFile(output / "adpcm4_tone.h");
    EXPECT_EQ(ReadFile(output / "pcm_tone.h").find("postfilter_"), std::string::npos);
    EXPECT_EQ(ReadFile(output / "wav_tone.h").find("postfilter_"), std::string::npos);
    const std::string completion = sink_.messages.back().text;
    if (c.define == nullptr) {
      EXPECT_EQ(adpcm.find("postfilter_"), std::string::npos);
      EXPECT_FALSE(outcome.filter);
      EXPECT_EQ(completion.find("后置滤波"), std::string::npos);
      continue;
    }
    EXPECT_NE(adpcm.find(c.define), std::string::npos);
    EXPECT_NE(codes.find(std::string(c.define).replace(19, 5, "adpcm4")), std::string::npos);
    ASSERT_TRUE(outcome.filter);
    EXPECT_EQ(*outcome.filter, clip->filter);
    EXPECT_NE(completion.find("后置滤波"), std::string::npos);
  }
}

// Every other level at 4000/s, and each one's nearest at 6000/s: what the run does with them does
// not depend on how the rate was lowered.
std::vector<float> NearestLevels(std::span<const float> levels, std::uint32_t rate) {
  std::vector<float> lowered;
  for (std::size_t i = 0; i * 8000 < levels.size() * rate; ++i) {
    lowered.push_back(levels[std::min(levels.size() - 1, (i * 8000 + rate / 2) / rate)]);
  }
  return lowered;
}

// A lower rate is said in the headers of the codes alone; what plays, the recording and the
// figures are at 8000/s, the ticks interpolating the codes' decode.
TEST_F(RunConversionTest, ALowerRateIsInTheCodesHeadersAndWhatPlaysIsAt8000) {
  const Bytes samples = Tone(3001);
  for (CodingRate rate : {CodingRate::Half, CodingRate::ThreeQuarters}) {
    SCOPED_TRACE(SamplesPerSecond(rate));
    TempDir output;
    RunSettings settings = EveryOutput(samples, RatioMode::TwoBit);
    settings.outputFolder = output.path();
    settings.rate = rate;
    sink_.messages.clear();

    const RunOutcome outcome = RunConversion(settings, sink_, ReadWavSamples, {}, NearestLevels);

    ASSERT_EQ(outcome.status, RunStatus::Completed) << sink_.AllText();
    EXPECT_EQ(outcome.rate, rate);
    const std::string define =
        "#define rate_adpcm_tone  " + std::to_string(SamplesPerSecond(rate)) + "  //";
    EXPECT_NE(ReadFile(output / "adpcm_tone.h").find(define), std::string::npos);
    EXPECT_NE(ReadFile(output / "adpcm4_tone.h").find("#define rate_adpcm4_tone"),
              std::string::npos);
    EXPECT_EQ(ReadFile(output / "pcm_tone.h").find("rate_"), std::string::npos);
    EXPECT_EQ(ReadFile(output / "wav_tone.h").find("rate_"), std::string::npos);

    // The codes: the lowered levels, dithered, cut to whole bytes.
    const std::vector<float> levels =
        NearestLevels(std::vector<float>(samples.begin(), samples.end()), SamplesPerSecond(rate));
    const std::size_t coded = levels.size() / 4 * 4;
    EXPECT_EQ(outcome.sampleCount, coded);
    EXPECT_NE(ReadFile(output / "adpcm_tone.h")
                  .find("#define size_adpcm_tone  " + std::to_string(coded) + " "),
              std::string::npos);
    // What plays: every tick of those codes, against the recording as read.
    const std::size_t played = PlayedCount(coded, rate);
    EXPECT_NE(ReadFile(output / "pcm_tone.h")
                  .find("#define size_pcm_tone  " + std::to_string(played) + " "),
              std::string::npos);
    EXPECT_NE(ReadFile(output / "wav_tone.h")
                  .find("#define size_wav_tone  " + std::to_string(samples.size()) + " "),
              std::string::npos);
    EXPECT_EQ(ReadFile(output / "tone.out").size(), FormatListeningCopy(Bytes(played)).size());
    EXPECT_NE(sink_.messages.back().text.find("编码采样率"), std::string::npos);
  }
}

TEST_F(RunConversionTest, ALowerRateNeedsAConverterThatConverts) {
  RunSettings settings = EveryOutput(Tone(100), RatioMode::FourBit);
  settings.rate = CodingRate::Half;
  EXPECT_EQ(RunConversion(settings, sink_).status, RunStatus::SettingsRejected);
  const RateConverter failing = [](std::span<const float>, std::uint32_t) {
    return std::vector<float>{};
  };
  EXPECT_EQ(RunConversion(settings, sink_, ReadWavSamples, {}, failing).status,
            RunStatus::InputRejected);
  EXPECT_TRUE(fs::is_empty(output_.path()));
}

TEST_F(RunConversionTest, WritesInTheFixedOrder) {
  RunOutcome outcome = RunConversion(EveryOutput(Tone(10), RatioMode::FourBit), sink_);

  std::vector<std::string> names;
  for (const OutputResult& output : outcome.outputs) {
    EXPECT_TRUE(output.written);
    EXPECT_EQ(output.file.parent_path(), output_.path());
    names.push_back(output.file.filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"wav_tone.h", "wav_tone.m", "adpcm_tone.h",
                                             "adpcm_tone.m", "pcm_tone.h", "pcm_tone.m",
                                             "adpcm4_tone.h", "adpcm4_tone.m", "tone.out"}));
}

TEST_F(RunConversionTest, AnEmptyBaseNameLeavesThePrefixesAlone) {
  RunSettings settings = EveryOutput(Tone(10), RatioMode::FourBit);
  settings.baseName = platform::FileText();

  RunConversion(settings, sink_);

  EXPECT_EQ(output_.Files(),
            (std::vector<std::string>{".out", "adpcm4_.h", "adpcm4_.m", "adpcm_.h", "adpcm_.m",
                                      "pcm_.h", "pcm_.m", "wav_.h", "wav_.m"}));
}

TEST_F(RunConversionTest, ASecondRunReplacesOnlyTheOutputsTickedAgain) {
  RunConversion(EveryOutput(Tone(100, 1), RatioMode::FourBit), sink_);
  const Files first = FileContents(output_.path());
  RunSettings second = EveryOutput(Tone(50, 2), RatioMode::FourBit);
  second.outputs = OutputSet::None();
  second.outputs.Set(Output::PcmPlot, true);
  second.outputs.Set(Output::ListeningCopy, true);

  RunConversion(second, sink_);

  Files expected = first;
  const Files secondFiles = ExpectedFiles(*Expect(Tone(50, 2), second), "tone");
  expected["pcm_tone.m"] = secondFiles.at("pcm_tone.m");
  expected["tone.out"] = secondFiles.at("tone.out");
  EXPECT_TRUE(FileContents(output_.path()) == expected);
}

TEST_F(RunConversionTest, NothingTickedStillReadsAndCodes) {
  RunSettings settings = EveryOutput(Tone(20), RatioMode::TwoBit);
  settings.outputs = OutputSet::None();

  RunOutcome outcome = RunConversion(settings, sink_);

  EXPECT_EQ(outcome.status, RunStatus::Completed);
  EXPECT_EQ(outcome.sampleCount, 20u);
  EXPECT_TRUE(output_.Files().empty());
  EXPECT_EQ(sink_.AllText(), "编码完成!\n");
}

TEST_F(RunConversionTest, ReaderWarningsAndNameWarningsCloseTheCompletionMessage) {
  RunSettings settings = EveryOutput({}, RatioMode::FourBit);
  testing::WriteFile(
      settings.wavPath,
      testing::WavBuilder().Riff().Format(1, 11025).ChunkWithSize("data", 100, Tone(60)).Bytes());
  settings.baseName = platform::FileText::Gbk("my tone");

  RunOutcome outcome = RunConversion(settings, sink_);

  EXPECT_EQ(outcome.sampleCount, 60u);
  ASSERT_EQ(sink_.messages.size(), 1u);
  const std::string& message = sink_.messages[0].text;
  EXPECT_TRUE(message.starts_with("编码完成!\n")) << message;
  EXPECT_NE(message.find("11025 Hz"), std::string::npos) << message;
  EXPECT_NE(message.find("缺少 40 个"), std::string::npos) << message;
  EXPECT_EQ(outcome.warnings.size(), 3u) << message;  // one for the name, not one per header
}

// A rejected run shows one error, writes nothing and leaves the outputs of earlier runs alone.
TEST_F(RunConversionTest, ARejectedRunWritesNothing) {
  struct Case {
    const char* name;
    Bytes wav;  // empty: no file at all
    int ratio;
    RunStatus status;
    std::string message;
  };
  const std::vector<Case> cases{
      {"MissingFile", {}, 0, RunStatus::InputRejected, "打开文件失败!"},
      {"NotWave", testing::WavBuilder().Riff("RIFF", "wave").Format().Bytes(), 0,
       RunStatus::InputRejected, "\"wave\""},
      {"SixteenBit", testing::WavBuilder().Riff().Format(1, 8000, 16).Data(Tone(8)).Bytes(), 1,
       RunStatus::InputRejected, "16-bit"},
      {"TooLong", testing::PlainWav(Tone(65537)), 0, RunStatus::InputRejected, "65537"},
      {"UnknownRatio", testing::PlainWav(Tone(8)), 2, RunStatus::SettingsRejected, "2"},
  };
  for (const Case& c : cases) {
    TempDir input;
    TempDir output;
    testing::WriteFile(output / "adpcm_tone.h", "earlier");
    RunSettings settings;
    settings.wavPath = input / "tone.wav";
    settings.baseName = platform::FileText::Gbk("tone");
    settings.ratio = static_cast<RatioMode>(c.ratio);
    settings.outputs = OutputSet::All();
    if (!c.wav.empty()) {
      testing::WriteFile(settings.wavPath, c.wav);
    }
    RecordingSink sink;

    RunOutcome outcome = RunConversion(settings, sink);
    settings.outputFolder = output.path();
    RunOutcome intoFolder = RunConversion(settings, sink);

    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(intoFolder.status, c.status) << c.name;
    EXPECT_TRUE(outcome.outputs.empty()) << c.name;
    ASSERT_EQ(sink.messages.size(), 2u) << c.name;
    EXPECT_EQ(sink.messages[0].kind, MessageKind::Error) << c.name;
    EXPECT_NE(sink.messages[0].text.find(c.message), std::string::npos) << sink.messages[0].text;
    EXPECT_EQ(input.Files().size(), c.wav.empty() ? 0u : 1u) << c.name;
    EXPECT_TRUE(FileContents(output.path()) == (Files{{"adpcm_tone.h", "earlier"}})) << c.name;
  }
}

TEST_F(RunConversionTest, AnEmptyWavPathIsACannotOpen) {
  RunSettings settings;
  RunOutcome outcome = RunConversion(settings, sink_);
  EXPECT_EQ(outcome.status, RunStatus::InputRejected);
  EXPECT_EQ(sink_.AllText(), "打开文件失败!\n");
}

TEST_F(RunConversionTest, AnUnknownRatioIsRefusedBeforeReading) {
  int reads = 0;
  SampleReader reader = [&reads](std::span<std::uint8_t> samples, const fs::path& path) {
    ++reads;
    return ReadWavSamples(samples, path);
  };
  RunSettings settings = EveryOutput(Tone(10), static_cast<RatioMode>(-1));

  RunConversion(settings, sink_, reader);

  EXPECT_EQ(reads, 0);
}

// A stop asked for part-way: what was written stays, nothing more is begun, and no completion
// message is shown, since the program is ending.
TEST_F(RunConversionTest, AStoppedRunKeepsWhatItWroteAndBeginsNothingMore) {
  RunSettings settings = EveryOutput(Tone(100), RatioMode::FourBit);
  testing::WriteFile(output_ / "pcm_tone.h", "earlier");
  std::stop_source stop;
  std::vector<std::string> tried;
  RunControl control{stop.get_token(), [&](const OutputResult& output) {
                       tried.push_back(output.file.filename().string());
                       if (tried.size() == 3) {
                         stop.request_stop();
                       }
                     }};

  RunOutcome outcome = RunConversion(settings, sink_, ReadWavSamples, control);

  EXPECT_EQ(outcome.status, RunStatus::Stopped);
  EXPECT_EQ(tried, (std::vector<std::string>{"wav_tone.h", "wav_tone.m", "adpcm_tone.h"}));
  EXPECT_EQ(output_.Files(),
            (std::vector<std::string>{"adpcm_tone.h", "pcm_tone.h", "wav_tone.h", "wav_tone.m"}));
  EXPECT_EQ(ReadFile(output_ / "pcm_tone.h"), "earlier");
  EXPECT_TRUE(sink_.messages.empty());
}

// One output that cannot be written does not stop the others; the message names it.
TEST_F(RunConversionTest, AnOutputThatCannotBeWrittenIsNamed) {
  RunSettings settings = EveryOutput(Tone(10), RatioMode::FourBit);
  fs::create_directory(output_ / "tone.out");

  RunOutcome outcome = RunConversion(settings, sink_);

  EXPECT_EQ(outcome.status, RunStatus::Completed);
  EXPECT_FALSE(outcome.AllWritten());
  EXPECT_EQ(output_.Files().size(), 9u);
  EXPECT_TRUE(fs::is_directory(output_ / "tone.out"));
  ASSERT_EQ(sink_.failures.size(), 1u);
  EXPECT_EQ(sink_.failures[0].consoleLine.Rendered(), "wrong");
  EXPECT_EQ(sink_.AllText(), "编码完成!\n以下文件未能写入:\n  tone.out (Is a directory)\n");
}

// The date is the settings' own, whatever the environment says: a date past 32-bit seconds is
// written as it is, and one past the year 9999 refuses the run before anything is read.
TEST_F(RunConversionTest, DatesTheHeadersByTheSettingsAlone) {
  testing::ScopedEnvironment ignored("SOURCE_DATE_EPOCH", "not a time");
  RunSettings settings = EveryOutput(Tone(10), RatioMode::FourBit);
  settings.outputs = OutputSet::None();
  settings.outputs.Set(Output::AdpcmHeader, true);
  settings.date = platform::HeaderDate{4102444799};  // 2099-12-31 23:59:59 UTC

  ASSERT_EQ(RunConversion(settings, sink_).status, RunStatus::Completed) << sink_.AllText();
  EXPECT_NE(ReadFile(output_ / "adpcm_tone.h").find("2099.12.31  23:59 \r\n"), std::string::npos);

  fs::remove(output_ / "adpcm_tone.h");
  settings.date = platform::HeaderDate{253402300800};  // 10000-01-01
  RecordingSink refused;
  EXPECT_EQ(RunConversion(settings, refused).status, RunStatus::SettingsRejected);
  EXPECT_NE(refused.AllText().find("\"253402300800\" is out of range"), std::string::npos)
      << refused.AllText();
  EXPECT_TRUE(output_.Files().empty());
}

// A full disk, made by a file-size limit in a child process: the outputs that do not fit are
// reported and named, and the earlier file of that name stays whole.
TEST_F(RunConversionTest, AFullDiskKeepsTheEarlierFiles) {
  RunSettings settings = EveryOutput(Tone(1000), RatioMode::FourBit);
  settings.outputs = OutputSet::None();
  settings.outputs.Set(Output::AdpcmHeader, true);
  settings.outputs.Set(Output::AdpcmPlot, true);
  testing::WriteFile(output_ / "adpcm_tone.h", "earlier");
  // Room for the plot script, not for the header, which spends more bytes on every value.
  const rlim_t room =
      ExpectedFiles(*Expect(Tone(1000), settings), "tone").at("adpcm_tone.m").size();
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{room, room};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    RecordingSink sink;
    RunOutcome outcome = RunConversion(settings, sink);
    const std::string expected = "编码完成!\n以下文件未能写入:\n  adpcm_tone.h (File too large)\n";
    ::_exit(sink.failures.size() == 1 && sink.AllText() == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not reported as expected";
  EXPECT_EQ(output_.Files(), (std::vector<std::string>{"adpcm_tone.h", "adpcm_tone.m"}));
  EXPECT_EQ(ReadFile(output_ / "adpcm_tone.h"), "earlier");
}

}  // namespace
}  // namespace velbrin
