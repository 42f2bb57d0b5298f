// Faults met while a run writes its outputs. Each row is a whole run into a folder that already
// holds an earlier file of every output name; the fault is made in a child process, so that its
// limits and its user stay out of the rest of the suite, and the parent checks what the child
// reported and what is on disk.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "job/RunConversion.h"
#include "platform/TextEncoding.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace velbrin {
namespace {

namespace fs = std::filesystem;
using testing::FileContents;
using testing::ReadFile;
using testing::RecordingSink;
using testing::TempDir;
using Files = std::map<std::string, std::string>;  // name -> content

constexpr std::string_view kHeaderLine = "创建文件失败!\n";
constexpr std::string_view kPlotLine = "创建文件m失败!\n";
constexpr std::string_view kListeningCopyLine = "wrong";

// Every output of a run with the base name "tone", in the order written.
struct ToneOutput {
  std::string_view file;
  velbrin::Output tick;
  std::string_view failureLine;  // the writer's own line, UTF-8
};

constexpr ToneOutput kToneOutputs[] = {
    {"wav_tone.h", Output::WavHeader, kHeaderLine},
    {"wav_tone.m", Output::WavPlot, kPlotLine},
    {"adpcm_tone.h", Output::AdpcmHeader, kHeaderLine},
    {"adpcm_tone.m", Output::AdpcmPlot, kPlotLine},
    {"pcm_tone.h", Output::PcmHeader, kHeaderLine},
    {"pcm_tone.m", Output::PcmPlot, kPlotLine},
    {"adpcm4_tone.h", Output::Adpcm4Header, kHeaderLine},
    {"adpcm4_tone.m", Output::Adpcm4Plot, kPlotLine},
    {"tone.out", Output::ListeningCopy, kListeningCopyLine},
};

enum class Fault {
  FileSizeLimit,   // room for every output but the failing ones, which stop part-way
  ReadOnlyFolder,  // nothing can be created in the output folder
  FolderInTheWay,  // a folder holds the failing output's name
};

struct FaultCase {
  const char* label;
  Fault fault;
  RatioMode ratio;
  std::vector<std::string_view> unticked;  // outputs left out so that the fault hits the right one
  std::vector<std::string_view> failing;   // the outputs that must not be written
  int error;                               // what the system says about each of them
};

void PrintTo(const FaultCase& fault, std::ostream* out) {
  *out << fault.label;
}

// Each limit lies between output sizes. With 3000 samples a header spends about six bytes on a
// value, a plot script at most four, the listening copy one; the packed codes are half as many
// values with "8:4", a quarter with "8:2". So the headers of a value per sample are the largest
// files, cut at about 60% by the room of the next largest, the samples' plot scripts (values of up
// to three digits, where a code takes two); the "8:2" packed codes' plot script, at most 3033
// bytes, fits where the listening copy's 3044 do not.
const FaultCase kFaults[] = {
    {"HeadersCutShort",
     Fault::FileSizeLimit,
     RatioMode::FourBit,
     {},
     {"wav_tone.h", "pcm_tone.h", "adpcm4_tone.h"},
     EFBIG},
    {"PlotScriptsCutShort",
     Fault::FileSizeLimit,
     RatioMode::FourBit,
     {"wav_tone.h", "pcm_tone.h", "adpcm4_tone.h"},
     {"wav_tone.m", "pcm_tone.m"},
     EFBIG},
    {"ListeningCopyCutShort",
     Fault::FileSizeLimit,
     RatioMode::TwoBit,
     {"wav_tone.h", "wav_tone.m", "adpcm_tone.h", "pcm_tone.h", "pcm_tone.m", "adpcm4_tone.h",
      "adpcm4_tone.m"},
     {"tone.out"},
     EFBIG},
    {"ReadOnlyFolder",
     Fault::ReadOnlyFolder,
     RatioMode::FourBit,
     {},
     {"wav_tone.h", "wav_tone.m", "adpcm_tone.h", "adpcm_tone.m", "pcm_tone.h", "pcm_tone.m",
      "adpcm4_tone.h", "adpcm4_tone.m", "tone.out"},
     EACCES},
    {"FolderInTheWay", Fault::FolderInTheWay, RatioMode::TwoBit, {}, {"adpcm_tone.h"}, EISDIR},
};

constexpr std::size_t kSampleCount = 3000;

// A falling and rising tone with some noise, so that values and codes vary.
std::vector<std::uint8_t> Tone() {
  std::vector<std::uint8_t> samples(kSampleCount);
  unsigned noise = 7;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    noise = noise * 1103515245u + 12345u;
    const int wave = static_cast<int>(i * 7 % 160) - 80;
    samples[i] = static_cast<std::uint8_t>(128 + wave + static_cast<int>(noise >> 16 & 15) - 8);
  }
  return samples;
}

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool Ticked(const FaultCase& fault, const ToneOutput& output) {
  return !Contains(fault.unticked, output.file);
}

std::string EarlierContent(std::string_view name) {
  return "earlier " + std::string(name) + "\n";
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return out;
}

// What a run reported, one line per fact, so that the parent compares it as a whole and a
// mismatch shows as a readable difference.
std::string Transcript(const RunOutcome& outcome, const RecordingSink& sink,
                       const fs::path& folder) {
  std::string out = outcome.status == RunStatus::Completed ? "completed\n" : "not completed\n";
  for (const platform::WriteFailure& failure : sink.failures) {
    out += "reported " + failure.file.lexically_relative(folder).string() + " \"" +
           Escaped(failure.consoleLine.Rendered()) + "\" " + failure.reason.message() + "\n";
  }
  for (const OutputResult& output : outcome.outputs) {
    out += output.file.lexically_relative(folder).string() +
           (output.written ? " written\n" : " not written\n");
  }
  for (const RecordingSink::Message& message : sink.messages) {
    out += (message.kind == platform::MessageKind::Completion ? "shown \"" : "shown other \"") +
           Escaped(message.text) + "\"\n";
  }
  return out;
}

std::string ExpectedTranscript(const FaultCase& fault) {
  std::string out = "completed\n";
  std::string results;
  std::string completion = "编码完成!";
  if (!fault.failing.empty()) {
    completion += "\n以下文件未能写入:";
  }
  for (const ToneOutput& output : kToneOutputs) {
    if (!Ticked(fault, output)) {
      continue;
    }
    const bool fails = Contains(fault.failing, output.file);
    if (fails) {
      out += "reported " + std::string(output.file) + " \"" + Escaped(output.failureLine) + "\" " +
             std::strerror(fault.error) + "\n";
      completion += "\n  " + std::string(output.file) + " (" + std::strerror(fault.error) + ")";
    }
    results += std::string(output.file) + (fails ? " not written\n" : " written\n");
  }
  return out + results + "shown \"" + Escaped(completion) + "\"\n";
}

// Runs `run` in a child process after `enterFault` there, and returns what the child wrote to
// its end of the pipe, or why it could not.
std::string InChild(const std::function<std::string()>& enterFault,
                    const std::function<std::string()>& run) {
  int ends[2];
  if (::pipe(ends) != 0) {
    return "no pipe";
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    std::string refused = enterFault();
    const std::string report = refused.empty() ? run() : "no fault: " + refused + "\n";
    std::string_view rest = report;
    while (!rest.empty()) {
      const ssize_t written = ::write(ends[1], rest.data(), rest.size());
      if (written <= 0) {
        ::_exit(2);
      }
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
    ::_exit(0);  // no destructors: the folders belong to the parent
  }
  ::close(ends[1]);
  if (child < 0) {
    ::close(ends[0]);
    return "no child";
  }
  std::string report;
  std::array<char, 4096> block;
  for (;;) {
    const ssize_t got = ::read(ends[0], block.data(), block.size());
    if (got > 0) {
      report.append(block.data(), static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(ends[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    report += "the child did not finish cleanly\n";
  }
  return report;
}

std::string LimitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
  const rlimit limit{bytes, bytes};
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : std::strerror(errno);
}

// Root writes into any folder whatever its mode, so root gives up its rights first.
std::string ActWithoutPrivileges() {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() != 0) {
    return "";
  }
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
    return std::strerror(errno);
  }
  return "";
}

class FaultInjectionTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    testing::WriteFile(wavPath(), testing::PlainWav(Tone()));
    // Readable by the unprivileged user the read-only row may run as.
    fs::permissions(input_.path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    fs::permissions(wavPath(), fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read);
  }

  fs::path wavPath() const { return input_ / "tone.wav"; }

  RunSettings Settings(const fs::path& folder) const {
    RunSettings settings;
    settings.wavPath = wavPath();
    settings.baseName = platform::FileText::Gbk("tone");
    settings.outputFolder = folder;
    settings.ratio = GetParam().ratio;
    settings.date = platform::HeaderDate{1204898700};  // the two runs' headers equal
    settings.outputs = OutputSet::None();
    for (const ToneOutput& output : kToneOutputs) {
      settings.outputs.Set(output.tick, Ticked(GetParam(), output));
    }
    return settings;
  }

  // The same run without a fault: what every written output must hold.
  void RunClean() {
    TempDir folder;
    RecordingSink sink;
    ASSERT_TRUE(RunConversion(Settings(folder.path()), sink).AllWritten()) << sink.AllText();
    clean_ = FileContents(folder.path());
  }

  void PlaceEarlierFiles() const {
    for (const ToneOutput& output : kToneOutputs) {
      const fs::path file = output_ / output.file;
      if (GetParam().fault == Fault::FolderInTheWay && Contains(GetParam().failing, output.file)) {
        fs::create_directory(file);
        testing::WriteFile(file / "inside", EarlierContent("inside"));
      } else {
        testing::WriteFile(file, EarlierContent(output.file));
      }
    }
  }

  // Makes the row's fault: what the parent must do now, and `enterFault_` for the child.
  void PrepareFault() {
    switch (GetParam().fault) {
      case Fault::FileSizeLimit: {
        const rlim_t room = RoomForTheWrittenOutputs();
        ASSERT_LT(room, SmallestFailing()) << "the limit would not cut the failing outputs";
        enterFault_ = [room] { return LimitFileSize(room); };
        return;
      }
      case Fault::ReadOnlyFolder:
        fs::permissions(output_.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
        enterFault_ = ActWithoutPrivileges;
        return;
      case Fault::FolderInTheWay:  // placed with the earlier files
        enterFault_ = [] { return std::string(); };
        return;
    }
  }

  // Room for the largest output that must be written.
  rlim_t RoomForTheWrittenOutputs() const {
    std::size_t room = 0;
    for (const auto& [name, content] : clean_) {
      if (!Contains(GetParam().failing, name)) {
        room = std::max(room, content.size());
      }
    }
    return room;
  }

  std::size_t SmallestFailing() const {
    std::size_t smallest = SIZE_MAX;
    for (std::string_view name : GetParam().failing) {
      smallest = std::min(smallest, clean_.at(std::string(name)).size());
    }
    return smallest;
  }

  // What an output's name holds after the run, in a word.
  std::string Holding(const ToneOutput& output) const {
    const fs::path file = output_ / output.file;
    if (fs::is_directory(file)) {
      return ReadFile(file / "inside") == EarlierContent("inside") ? "the earlier folder"
                                                                   : "a changed folder";
    }
    const std::string content = ReadFile(file);
    if (content == EarlierContent(output.file)) {
      return "the earlier file";
    }
    auto written = clean_.find(std::string(output.file));
    return written != clean_.end() && content == written->second ? "the new file"
                                                                 : "something else";
  }

  // A written output holds what the clean run wrote; every other name keeps what it held.
  std::string ExpectedHolding(const ToneOutput& output) const {
    const bool fails = Contains(GetParam().failing, output.file);
    if (fails && GetParam().fault == Fault::FolderInTheWay) {
      return "the earlier folder";
    }
    return fails || !Ticked(GetParam(), output) ? "the earlier file" : "the new file";
  }

  TempDir input_;
  TempDir output_;
  Files clean_;
  std::function<std::string()> enterFault_;
};

TEST_P(FaultInjectionTest, NamesTheFailedOutputsKeepsTheirEarlierFilesAndWritesTheRest) {
  ASSERT_NO_FATAL_FAILURE(RunClean());
  PlaceEarlierFiles();
  ASSERT_NO_FATAL_FAILURE(PrepareFault());
  const RunSettings settings = Settings(output_.path());

  const std::string transcript = InChild(enterFault_, [&] {
    RecordingSink sink;
    RunOutcome outcome = RunConversion(settings, sink);
    return Transcript(outcome, sink, settings.outputFolder);
  });

  EXPECT_EQ(transcript, ExpectedTranscript(GetParam()));
  std::vector<std::string> names;
  for (const ToneOutput& output : kToneOutputs) {
    names.emplace_back(output.file);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(output_.Files(), names) << "a temporary file was left behind or an output is missing";
  for (const ToneOutput& output : kToneOutputs) {
    EXPECT_EQ(Holding(output), ExpectedHolding(output)) << output.file;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFault, FaultInjectionTest, ::testing::ValuesIn(kFaults),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
}  // namespace velbrin
