// Whole runs of the built program in surroundings a build script or a demanding user brings: a
// file-size limit, little memory, a full standard output, FIFOs and pipes, standard input, names
// with control characters or in a GBK locale, a malformed SOURCE_DATE_EPOCH. Each row says how the
// program ends, what it says, and which files the folder holds afterwards, with no temporary left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/InputReader.h"
#include "platform/TextEncoding.h"
#include "tests/cli/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace velbrin::testing {
namespace {

constexpr std::string_view kProgram = VELBRIN_CLI_PROGRAM;
constexpr std::string_view kEpoch = "1204898700";

using Files = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;
using Options = std::vector<std::string>;
using Environment = std::vector<std::pair<std::string, std::string>>;

Bytes PlainClip(std::size_t count) {
  Bytes samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<std::uint8_t>(128 + (i * 29 % 61) - 30);
  }
  return PlainWav(samples);
}

// 400 samples of 16 bits: only the importer reads it, from the bytes read once.
Bytes SixteenBitClip() {
  Bytes data;
  for (int i = 0; i < 400; ++i) {
    const auto sample = static_cast<std::uint16_t>((i * 997 % 2001 - 1000) * 8);
    data.push_back(static_cast<std::uint8_t>(sample & 0xFF));
    data.push_back(static_cast<std::uint8_t>(sample >> 8));
  }
  return WavBuilder().Riff().Format(1, 8000, 16).Data(data).Bytes();
}

// 400 samples of a 16-bit square wave at full scale: converted, every sample reaches a rail.
Bytes FullScaleClip() {
  Bytes data;
  for (int i = 0; i < 400; ++i) {
    const auto sample = static_cast<std::uint16_t>(i / 10 % 2 == 0 ? 32767 : -32768);
    data.push_back(static_cast<std::uint8_t>(sample & 0xFF));
    data.push_back(static_cast<std::uint8_t>(sample >> 8));
  }
  return WavBuilder().Riff().Format(1, 8000, 16).Data(data).Bytes();
}

// An 8-bit sine of 440 Hz at a quarter of full scale, which normalizing must not push to the rails.
Bytes QuarterScaleSine(std::size_t count) {
  Bytes samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<std::uint8_t>(std::lround(
        128 + 32 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / 8000)));
  }
  return PlainWav(samples);
}

// 2000 silent samples, then `sound` of PlainClip's, with a sampler loop over 100:199.
Bytes LoopInTheSilence(std::size_t sound) {
  Bytes samples(2000, 128);
  for (std::size_t i = 0; i < sound; ++i) {
    samples.push_back(static_cast<std::uint8_t>(128 + (i * 29 % 61) - 30));
  }
  return WavBuilder().Riff().Format().Data(samples).Sampler({{100, 198}}).Bytes();
}

// "r0.wav", "r0.out", "r1.wav", ...: numbered names from `first` on, each with every suffix.
Files Numbered(std::string_view prefix, int count, const std::vector<std::string>& suffixes,
               int first = 0) {
  Files names;
  for (int i = first; i < count; ++i) {
    for (const std::string& suffix : suffixes) {
      names.push_back(std::string(prefix) + std::to_string(i) + suffix);
    }
  }
  return names;
}

std::string Gbk(std::string_view utf8) {
  return platform::Gbk(utf8);
}

enum class Surroundings {
  Plain,
  FileSizeLimit,       // ulimit -f, with SIGXFSZ at its default action as a shell leaves it
  AddressSpaceLimit,   // ulimit -v
  FullStandardOutput,  // > /dev/full
  FifoInput,           // the recording's name is a FIFO a writer feeds
  PipedInput,          // the recording comes down a pipe on standard input
  FileAsInput,         // standard input is the recording's file itself (< file)
  ThreadLimit,         // ulimit -s so large that no thread's stack can be had
  ModestAddressSpace,  // ulimit -v that holds a bounded read once, not twice
  ClosedOutput,        // | head that has gone: standard output a pipe without a reader
};

constexpr rlim_t kFileSizeLimit = 4096;
constexpr rlim_t kAddressSpaceLimit = rlim_t{150} * 1024 * 1024;
constexpr rlim_t kModestAddressSpace = rlim_t{420} * 1024 * 1024;
constexpr rlim_t kHugeStack = rlim_t{4} << 40;  // more than any machine's memory and swap

struct HostileRun {
  const char* name;
  Surroundings surroundings;
  std::string input;  // the recording's file in the folder; empty for none
  Bytes recording;
  Options args;
  Environment environment;  // on top of LC_ALL=C.UTF-8 and a valid SOURCE_DATE_EPOCH
  int exitStatus;
  std::string message;  // part of standard error; empty for none at all
  std::string summary;  // the start of standard output; empty for none at all
  Files files;          // the folder's files afterwards
  bool needsImporter = false;
  Files alsoAs = {};             // further names in the folder holding the same recording
  std::string summaryPart = {};  // a part of standard output besides its start
  bool copiedProgram = false;    // the program copied alone into a folder, without catalogues
};

// An earlier listening copy that a failed write must leave as it was.
constexpr std::string_view kEarlierCopy = "the earlier listening copy";

const HostileRun kRuns[] = {
    {"WriteBeyondTheFileSizeLimit",
     Surroundings::FileSizeLimit,
     "clip.wav",
     PlainClip(8000),
     {"-t", "out", "clip.wav"},
     {},
     3,
     "clip.out: wrong (File too large)",
     "clip.wav: 8000 samples, ",
     {"clip.out", "clip.wav"}},
    {"FifoOpenedOnce",
     Surroundings::FifoInput,
     "clip.wav",
     SixteenBitClip(),
     {"-t", "adpcm.h", "clip.wav"},
     {},
     0,
     "",
     "clip.wav: 400 samples (converted from 16-bit",
     {"adpcm_clip.h", "clip.wav"},
     true},
    {"DevStdinFromAPipe",
     Surroundings::PipedInput,
     "",
     SixteenBitClip(),
     {"-t", "adpcm.h", "/dev/stdin"},
     {},
     0,
     "",
     "/dev/stdin: 400 samples (converted from 16-bit",
     {"adpcm_stdin.h"},
     true},
    {"DashIsStandardInput",
     Surroundings::PipedInput,
     "",
     PlainClip(300),
     {"-t", "adpcm.h", "-"},
     {},
     0,
     "",
     "-: 300 samples, ",
     {"adpcm_stdin.h"}},
    {"DashWithAName",
     Surroundings::PipedInput,
     "",
     PlainClip(300),
     {"-n", "tone", "-t", "adpcm.h", "-"},
     {},
     0,
     "",
     "-: 300 samples, ",
     {"adpcm_tone.h"}},
    {"DashTwice",
     Surroundings::PipedInput,
     "",
     PlainClip(300),
     {"-", "-"},
     {},
     2,
     "another WAV of the title",
     "",
     {}},
    {"DevZeroIsRefusedAtTheCap",
     Surroundings::Plain,
     "",
     {},
     {"-t", "all", "/dev/zero"},
     {{"LC_ALL", "zh_CN.UTF-8"}},
     1,
     "/dev/zero: 录音文件过大",
     "",
     {}},
    {"DevZeroWithLittleMemory",
     Surroundings::AddressSpaceLimit,
     "",
     {},
     {"-t", "all", "/dev/zero"},
     {},
     1,
     "out of memory",
     "",
     {}},
    {"TitleWithALineFeed",
     Surroundings::Plain,
     "a\nb.wav",
     PlainClip(300),
     {"-t", "all", "a\nb.wav"},
     {},
     1,
     "control character",
     "",
     {"a\nb.wav"}},
    {"TitleWithALineFeedNamed",
     Surroundings::Plain,
     "a\nb.wav",
     PlainClip(300),
     {"-n", "ab", "-t", "adpcm.h", "a\nb.wav"},
     {},
     0,
     "",
     "'a'$'\\n''b.wav': 300 samples, ",
     {"a\nb.wav", "adpcm_ab.h"}},
    {"TitleWithATab",
     Surroundings::Plain,
     "a\tb.wav",
     PlainClip(300),
     {"-t", "all", "a\tb.wav"},
     {},
     1,
     "control character",
     "",
     {"a\tb.wav"}},
    {"ChineseTitleInAGbkLocale",
     Surroundings::Plain,
     Gbk("提示音.wav"),
     PlainClip(300),
     {"-t", "adpcm.h", Gbk("提示音.wav")},
     {{"LC_ALL", "zh_CN.GBK"}},
     0,
     Gbk("\"adpcm_提示音\""),
     Gbk("提示音.wav: 300 samples, "),
     {Gbk("adpcm_提示音.h"), Gbk("提示音.wav")}},
    {"ChineseNameInAGbkLocale",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-n", Gbk("中文"), "-t", "adpcm.h", "clip.wav"},
     {{"LC_ALL", "zh_CN.GBK"}},
     0,
     Gbk("\"adpcm_中文\""),
     "clip.wav: 300 samples, ",
     {Gbk("adpcm_中文.h"), "clip.wav"}},
    // The file's name in a message is the locale's text, not "??".
    {"ChineseOutputThatIsTheRecordingInAGbkLocale",
     Surroundings::Plain,
     Gbk("声音.out"),
     PlainClip(300),
     {"-t", "out", Gbk("声音.out")},
     {{"LC_ALL", "zh_CN.GBK"}},
     1,
     Gbk("写入会毁掉录音: 声音.out"),
     "",
     {Gbk("声音.out")}},
    {"ChineseTitleInAUtf8Locale",
     Surroundings::Plain,
     "提示音.wav",
     PlainClip(300),
     {"-t", "adpcm.h", "提示音.wav"},
     {{"LC_ALL", "zh_CN.UTF-8"}},
     0,
     "\"adpcm_提示音\"",
     "提示音.wav: 300 samples, ",
     {"adpcm_提示音.h", "提示音.wav"}},
    // The C locale's ASCII stands for UTF-8, the file system's usual spelling.
    {"ChineseTitleInTheCLocale",
     Surroundings::Plain,
     "提示音.wav",
     PlainClip(300),
     {"-t", "adpcm.h", "提示音.wav"},
     {{"LC_ALL", "C"}},
     0,
     "\"adpcm_???\"",
     "提示音.wav: 300 samples, ",
     {"adpcm_提示音.h", "提示音.wav"}},
    {"SummaryToAFullDevice",
     Surroundings::FullStandardOutput,
     "clip.wav",
     PlainClip(300),
     {"-t", "adpcm.h", "clip.wav"},
     {},
     3,
     "standard output",
     "",
     {"adpcm_clip.h", "clip.wav"}},
    {"QuietToAFullDevice",
     Surroundings::FullStandardOutput,
     "clip.wav",
     PlainClip(300),
     {"-q", "-t", "adpcm.h", "clip.wav"},
     {},
     0,
     "",
     "",
     {"adpcm_clip.h", "clip.wav"}},
    {"EpochOfLetters",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-t", "all", "clip.wav"},
     {{"SOURCE_DATE_EPOCH", "abc"}},
     2,
     "SOURCE_DATE_EPOCH=\"abc\"",
     "",
     {"clip.wav"}},
    {"NegativeEpoch",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-t", "all", "clip.wav"},
     {{"SOURCE_DATE_EPOCH", "-1"}},
     2,
     "SOURCE_DATE_EPOCH=\"-1\"",
     "",
     {"clip.wav"}},
    {"EpochAfterASpace",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-t", "all", "clip.wav"},
     {{"SOURCE_DATE_EPOCH", " 1700000000"}},
     2,
     "SOURCE_DATE_EPOCH=\" 1700000000\"",
     "",
     {"clip.wav"}},
    {"EpochWithATrailingLetter",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-t", "all", "clip.wav"},
     {{"SOURCE_DATE_EPOCH", "1700000000x"}},
     2,
     "SOURCE_DATE_EPOCH=\"1700000000x\"",
     "",
     {"clip.wav"}},
    {"EmptyEpochIsUnset",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-t", "adpcm.h", "clip.wav"},
     {{"SOURCE_DATE_EPOCH", ""}},
     0,
     "",
     "clip.wav: 300 samples, ",
     {"adpcm_clip.h", "clip.wav"}},
    // The newer surfaces: batches, standard input, banks, numbers and messages.
    {"AThreadThatCannotStart",
     Surroundings::ThreadLimit,
     "a.wav",
     PlainClip(300),
     {"-j", "4", "-t", "adpcm.h", "a.wav", "b.wav", "c.wav"},
     {},
     0,
     "could not start 3 of 3 workers",
     "a.wav: 300 samples, ",
     {"a.wav", "adpcm_a.h", "adpcm_b.h", "adpcm_c.h", "b.wav", "c.wav"},
     false,
     {"b.wav", "c.wav"},
     "\nc.wav: 300 samples, "},
    // Twenty stacks and the importer's libraries do not fit in 150 MiB: fewer workers start.
    {"ManyWorkersInLittleAddressSpace",
     Surroundings::AddressSpaceLimit,
     "r0.wav",
     SixteenBitClip(),
     {"-j",      "20",      "-t",      "out",     "r0.wav",  "r1.wav",  "r2.wav",  "r3.wav",
      "r4.wav",  "r5.wav",  "r6.wav",  "r7.wav",  "r8.wav",  "r9.wav",  "r10.wav", "r11.wav",
      "r12.wav", "r13.wav", "r14.wav", "r15.wav", "r16.wav", "r17.wav", "r18.wav", "r19.wav"},
     {},
     0,
     "",
     "r0.wav: 400 samples (converted from 16-bit",
     Numbered("r", 20, {".wav", ".out"}),
     true,
     Numbered("r", 20, {".wav"}, 1),
     "\nr19.wav: 400 samples (converted from 16-bit"},
    {"ABatchIntoAClosedPipe",
     Surroundings::ClosedOutput,
     "a.wav",
     PlainClip(300),
     {"-j", "2", "-t", "out", "a.wav", "b.wav", "c.wav"},
     {},
     3,
     "standard output: the summary could not be written",
     "",
     {"a.out", "a.wav", "b.out", "b.wav", "c.out", "c.wav"},
     false,
     {"b.wav", "c.wav"}},
    {"DashAndAFileTitledStdin",
     Surroundings::PipedInput,
     "stdin.wav",
     PlainClip(300),
     {"-", "stdin.wav"},
     {},
     2,
     "another WAV of the title \"stdin\"",
     "",
     {"stdin.wav"}},
    {"DashAndDevStdin",
     Surroundings::PipedInput,
     "",
     PlainClip(300),
     {"-", "/dev/stdin"},
     {},
     2,
     "another WAV of the title \"stdin\"",
     "",
     {}},
    {"DashIsTheListeningCopy",
     Surroundings::FileAsInput,
     "door.out",
     PlainClip(300),
     {"-t", "out", "-n", "door", "-"},
     {},
     1,
     "door.out",
     "",
     {"door.out"}},
    {"JobsOfZero",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-j", "0", "clip.wav"},
     {},
     2,
     "velbrin-cli: --jobs: N must be a whole number from 1 to 4294967295\n",
     "",
     {"clip.wav"}},
    {"BudgetInHexadecimal",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"--bank", "s", "--flash-budget", "0x7D0", "clip.wav"},
     {},
     2,
     "--flash-budget: \"0x7D0\" is not a number of bytes in decimal digits",
     "",
     {"clip.wav"}},
    {"NegativeBudget",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"--bank", "s", "--flash-budget", "-1", "clip.wav"},
     {},
     2,
     "--flash-budget: \"-1\" is not a number",
     "",
     {"clip.wav"}},
    {"BudgetBeyondAnyNumber",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"--bank", "s", "--flash-budget", "99999999999999999999", "clip.wav"},
     {},
     2,
     "--flash-budget: 99999999999999999999 is out of range",
     "",
     {"clip.wav"}},
    // 100 bytes fit the clip at 8:2 (75 bytes); read as octal, 0100 would be 64 and too little.
    {"BudgetWithALeadingZero",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"--bank", "s", "--flash-budget", "0100", "clip.wav"},
     {},
     0,
     "",
     "clip.wav: 300 samples, 0.037 s, 8:2, ",
     {"clip.wav", "s.c", "s.h"},
     false,
     {},
     "25 of a budget of 100 left"},
    {"EpochOfTheYear10000",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-t", "adpcm.h", "clip.wav"},
     {{"SOURCE_DATE_EPOCH", "253402300800"}},
     2,
     "SOURCE_DATE_EPOCH=\"253402300800\" is out of range",
     "",
     {"clip.wav"}},
    {"EpochOfTooManyDigits",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-t", "adpcm.h", "clip.wav"},
     {{"SOURCE_DATE_EPOCH", "99999999999999999999"}},
     2,
     "is out of range",
     "",
     {"clip.wav"}},
    {"CopiedProgramInTheCLocale",
     Surroundings::Plain,
     "",
     {},
     {"-t", "out", "missing.wav"},
     {{"LC_ALL", "C"}},
     1,
     "velbrin-cli: missing.wav: Failed to open the file! (No such file or directory)",
     "",
     {},
     false,
     {},
     "",
     true},
    {"CopiedProgramInAnEnglishLocale",
     Surroundings::Plain,
     "clip.wav",
     Bytes{'R', 'I', 'F'},
     {"-t", "out", "clip.wav"},
     {{"LC_ALL", "en_US.UTF-8"}},
     1,
     "clip.wav: Not a valid WAV file: the file ends within the RIFF header",
     "",
     {"clip.wav"},
     false,
     {},
     "",
     true},
    {"FullScaleThroughTheImporter",
     Surroundings::Plain,
     "loud.wav",
     FullScaleClip(),
     {"-t", "out", "loud.wav"},
     {},
     0,
     "of the samples reach full scale (0 or 255)",
     "loud.wav: 400 samples (converted from 16-bit",
     {"loud.out", "loud.wav"},
     true},
    {"FullScaleWithTheOptimalEncoder",
     Surroundings::Plain,
     "loud.wav",
     FullScaleClip(),
     {"-e", "optimal", "-t", "out", "loud.wav"},
     {},
     0,
     "",
     "loud.wav: 400 samples (converted from 16-bit",
     {"loud.out", "loud.wav"},
     true},
    // An 8-bit WAV at the rails wraps the standard encoder's predictor as a converted one does.
    {"FullScaleOfAnEightBitWav",
     Surroundings::Plain,
     "loud.wav",
     PlainWav(Bytes{128, 255, 255, 128, 0, 0, 128, 255}),
     {"-t", "out", "loud.wav"},
     {},
     0,
     "5 of the samples reach full scale (0 or 255)",
     "loud.wav: 8 samples, 8:4, ",
     {"loud.out", "loud.wav"}},
    // Normalized to the rails, the standard encoder's predictor wrapped from one to the other.
    {"NormalizingStopsShortOfTheRails",
     Surroundings::Plain,
     "sine.wav",
     QuarterScaleSine(400),
     {"--normalize", "-t", "out", "sine.wav"},
     {},
     0,
     "",
     "sine.wav: 400 samples, normalized by +9.45 dB, 8:4, valpred 0x5f, SNR 26.",
     {"sine.out", "sine.wav"}},
    // A DC offset, or silence off the mid level, is no sound to amplify.
    {"NormalizingKeepsADcOffset",
     Surroundings::Plain,
     "dc.wav",
     PlainWav(Bytes(300, 130)),
     {"--normalize", "-t", "out", "dc.wav"},
     {},
     0,
     "",
     "dc.wav: 300 samples, 8:4, ",
     {"dc.out", "dc.wav"}},
    {"NormalizingKeepsSilenceBelowTheMidLevel",
     Surroundings::Plain,
     "quiet.wav",
     PlainWav(Bytes(300, 127)),
     {"--normalize", "-t", "out", "quiet.wav"},
     {},
     0,
     "",
     "quiet.wav: 300 samples, 8:4, ",
     {"quiet.out", "quiet.wav"}},
    // A single header has no loop: the sampler chunk's must not hold trimming back.
    {"TrimmingASingleHeaderPastItsRecordingsLoop",
     Surroundings::Plain,
     "loop.wav",
     LoopInTheSilence(3999),
     {"--trim", "-t", "adpcm.h", "loop.wav"},
     {},
     0,
     "",
     "loop.wav: 4039 samples, trimmed 1960 samples (1960 leading, 0 trailing), 8:4, ",
     {"adpcm_loop.h", "loop.wav"}},
    // Samples of 64 bits, which neither reader takes: the refusal says what the importer would
    // have converted, not what the reader alone takes; with --no-convert it says that.
    {"SamplesNeitherReaderTakes",
     Surroundings::Plain,
     "wide.wav",
     WavBuilder().Riff().Format(3, 8000, 64).Data(Bytes(48, 1)).Bytes(),
     {"-t", "out", "wide.wav"},
     {},
     1,
     "wide.wav: Unsupported WAV format: 64-bit, 3 channels, 8000 Hz; the WAVs this tool converts "
     "hold 8-, 16-, 24- or 32-bit integer",
     "",
     {"wide.wav"},
     true},
    {"SamplesNeitherReaderTakesUnconverted",
     Surroundings::Plain,
     "wide.wav",
     WavBuilder().Riff().Format(3, 8000, 64).Data(Bytes(48, 1)).Bytes(),
     {"--no-convert", "-t", "out", "wide.wav"},
     {},
     1,
     "wide.wav: Unsupported WAV format: 64-bit, 3 channels, 8000 Hz; this tool takes 8-bit mono "
     "PCM "
     "only\n",
     "",
     {"wide.wav"}},
    // Loops that cannot be played say why, once: past the whole code bytes, reversed, out of
    // range; a sampler chunk cut short is no loop, and says so.
    {"BankLoopPastTheWholeCodeBytes",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(8003),
     {"--bank", "s", "--loop", "8002:8003", "clip.wav"},
     {},
     1,
     "velbrin-cli: clip.wav: the loop 8002:8003 lies past the 8002 samples the codes in whole "
     "bytes play (of the recording's 8003)\nvelbrin-cli: s: ",
     "",
     {"clip.wav"}},
    {"BankSamplerLoopReversed",
     Surroundings::Plain,
     "clip.wav",
     WavBuilder().Riff().Format().Data(Bytes(3000, 100)).Sampler({{1999, 1000}}).Bytes(),
     {"--bank", "s", "clip.wav"},
     {},
     1,
     "clip.wav: the loop 1999:1001 is reversed: it ends before it starts",
     "",
     {"clip.wav"}},
    {"BankSamplerChunkRunningPastTheFile",
     Surroundings::Plain,
     "clip.wav",
     [] {
       Bytes file = WavBuilder().Riff().Format().Data(Bytes(300, 100)).Sampler({{10, 99}}).Bytes();
       file.resize(file.size() - 3);
       return file;
     }(),
     {"--bank", "s", "clip.wav"},
     {},
     0,
     "clip.wav: Warning: the smpl chunk declares 60 bytes, but the file ends 57 bytes into it",
     "clip.wav: 300 samples, 0.037 s, 8:4, ",
     {"clip.wav", "s.c", "s.h"}},
    {"BankLoopBeyondASampleNumber",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"--bank", "s", "--loop", "4294967296:5", "clip.wav"},
     {},
     2,
     "--loop: \"4294967296:5\": a sample number is out of range (at most 4294967295)",
     "",
     {"clip.wav"}},
    {"JobsBeyondTheLargest",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-j", "99999999999", "clip.wav"},
     {},
     2,
     "--jobs: N must be a whole number from 1 to 4294967295",
     "",
     {"clip.wav"}},
    {"Utf8NameThatGbkLacks",
     Surroundings::Plain,
     "한국.wav",
     PlainClip(300),
     {"--text-encoding", "utf-8", "-t", "adpcm.h", "한국.wav"},
     {},
     0,
     "the base name \"한국\" makes the header's name \"adpcm_한국\"",
     "한국.wav: 300 samples, ",
     {"adpcm_한국.h", "한국.wav"}},
    {"TitleThatIsNoUtf8",
     Surroundings::Plain,
     "\xff.wav",
     PlainClip(300),
     {"--text-encoding", "utf-8", "-t", "adpcm.h", "\xff.wav"},
     {},
     1,
     "the file's title is not valid UTF-8 text",
     "",
     {"\xff.wav"}},
    {"NameThatIsNoUtf8",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"--text-encoding", "utf-8", "-n", "\xff\xfe", "clip.wav"},
     {},
     2,
     "--name: the name is not valid UTF-8 text",
     "",
     {"clip.wav"}},
    {"BankOfStandardInput",
     Surroundings::PipedInput,
     "",
     PlainClip(300),
     {"--bank", "s", "-"},
     {},
     0,
     "",
     "-: 300 samples, 0.037 s, 8:4, ",
     {"s.c", "s.h"}},
    {"FolderWithALineFeed",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-d", "a\nb", "-t", "adpcm.h", "clip.wav"},
     {},
     0,
     "",
     "clip.wav: 300 samples, ",
     {"a\nb", "clip.wav"},
     false,
     {},
     "wrote 'a'$'\\n''b/adpcm_clip.h'\n"},
    {"MissingFolderWithALineFeed",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-d", "no\nsuch", "clip.wav"},
     {},
     2,
     "velbrin-cli: --dir: Directory does not exist: 'no'$'\\n''such'\n",
     "",
     {"clip.wav"}},
    {"UnknownOutputWithALineFeed",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-t", "out\nall", "clip.wav"},
     {},
     2,
     "velbrin-cli: --outputs: unknown output \"'out'$'\\n''all'\"",
     "",
     {"clip.wav"}},
    {"TitleWithANextLineControl",
     Surroundings::Plain,
     "a\u0085b.wav",
     PlainClip(300),
     {"-t", "all", "a\u0085b.wav"},
     {},
     1,
     "velbrin-cli: 'a'$'\\302\\205''b.wav': the file's title contains a control character",
     "",
     {"a\u0085b.wav"}},
    {"NameWithALineSeparator",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-n", "a\u2028b", "clip.wav"},
     {},
     2,
     "--name: the name must not contain control characters",
     "",
     {"clip.wav"}},
    {"TheDialogsOutputNames",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"-t", "adpcm_.h,wav_.m", "clip.wav"},
     {},
     0,
     "",
     "clip.wav: 300 samples, ",
     {"adpcm_clip.h", "clip.wav", "wav_clip.m"}},
    {"OutputListsOfTwoOptions",
     Surroundings::Plain,
     "a.wav",
     PlainClip(300),
     {"-t", "adpcm.h", "-t", "out", "a.wav", "b.wav"},
     {},
     0,
     "",
     "a.wav: 300 samples, ",
     {"a.out", "a.wav", "adpcm_a.h", "adpcm_b.h", "b.out", "b.wav"},
     false,
     {"b.wav"}},
    {"AnEmptyArgument",
     Surroundings::Plain,
     "",
     {},
     {"-t", "out", ""},
     {},
     2,
     "WAV: an empty argument names no recording",
     "",
     {}},
    {"OneSampleInTheSingular",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(1),
     {"-t", "out", "clip.wav"},
     {},
     0,
     "",
     "clip.wav: 1 sample, 8:4, ",
     {"clip.out", "clip.wav"}},
    {"ABanksUnreadableRecording",
     Surroundings::Plain,
     "",
     {},
     {"--bank", "s", "missing.wav"},
     {},
     1,
     "velbrin-cli: missing.wav: Failed to open the file! (No such file or directory)",
     "",
     {}},
    {"OddChunkWithoutItsPadByte",
     Surroundings::Plain,
     "clip.wav",
     WavBuilder()
         .Riff()
         .Format()
         .Raw({'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c'})
         .Data(Bytes(300, 128))
         .Bytes(),
     {"--no-convert", "-t", "out", "clip.wav"},
     {},
     1,
     "the chunk starting at byte 48; the last whole chunk before it, \"LIST\", has the odd size 3",
     "",
     {"clip.wav"}},
    {"DevZeroReadOnce",
     Surroundings::ModestAddressSpace,
     "",
     {},
     {"-t", "all", "/dev/zero"},
     {},
     1,
     "/dev/zero: The recording file is too large",
     "",
     {}},
    // Sound banks: their files are outputs like any other, and their names C that compiles.
    // NAME.c over the recording would destroy it before the bank is made of it.
    {"BankOverItsOwnRecording",
     Surroundings::Plain,
     "snd.c",
     PlainClip(300),
     {"--bank", "snd", "snd.c"},
     {},
     1,
     "snd.c: An output file is the recording itself; writing it would destroy the recording: snd.c",
     "",
     {"snd.c"}},
    // Standard input has no name to compare: the bank compares the file it reads.
    {"BankOverItsOwnStandardInput",
     Surroundings::FileAsInput,
     "snd.c",
     PlainClip(300),
     {"--bank", "snd", "-"},
     {},
     1,
     "An output file is the recording itself; writing it would destroy the recording: snd.c",
     "",
     {"snd.c"}},
    // The README has the decoder's files copied where the firmware's sources are.
    {"BankNamedAfterTheDecodersFiles",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"--bank", "velbrin_decoder", "clip.wav"},
     {},
     2,
     "\"velbrin_decoder\" is the name of the decoder's files",
     "",
     {"clip.wav"}},
    // Enumerators that the headers the bank includes, or the firmware's build, define as macros.
    {"BankEnumeratorIsAStdintMacro",
     Surroundings::Plain,
     "max.wav",
     PlainClip(300),
     {"--bank", "UINT8", "max.wav"},
     {},
     2,
     "UINT8_MAX: <stdint.h> and max.wav's enumerator",
     "",
     {"max.wav"}},
    {"BankEnumeratorIsAnAvrLibcMacro",
     Surroundings::Plain,
     "p.wav",
     PlainClip(300),
     {"--bank", "pgm", "p.wav"},
     {},
     2,
     "PGM_P: <avr/pgmspace.h> and p.wav's enumerator",
     "",
     {"p.wav"}},
    {"BankEnumeratorIsTheBuildsClock",
     Surroundings::Plain,
     "cpu.wav",
     PlainClip(300),
     {"--bank", "F", "cpu.wav"},
     {},
     2,
     "F_CPU: -DF_CPU and cpu.wav's enumerator",
     "",
     {"cpu.wav"}},
    {"BankNameStartingWithAnUnderscore",
     Surroundings::Plain,
     "clip.wav",
     PlainClip(300),
     {"--bank", "_snd", "clip.wav"},
     {},
     2,
     "\"_snd\" starts with '_'",
     "",
     {"clip.wav"}},
    // GBK's 門 is E9 54: one character, not an underscore and a 'T'.
    {"BankTagOfAGbkTitleCountsItsCharacters",
     Surroundings::Plain,
     Gbk("門.wav"),
     PlainClip(300),
     {"--bank", "snd", Gbk("門.wav")},
     {{"LC_ALL", "zh_CN.GBK"}},
     2,
     Gbk("門.wav: 文件名中没有字母或数字"),
     "",
     {Gbk("門.wav")}},
    {"BankClashInChinese",
     Surroundings::Plain,
     "count.wav",
     PlainClip(300),
     {"--bank", "sounds", "count.wav"},
     {{"LC_ALL", "zh_CN.UTF-8"}},
     2,
     "SOUNDS_COUNT: 录音的个数和count.wav 的枚举常量",
     "",
     {"count.wav"}},
    // A sample without a whole code byte is never played: at "8:2" two samples cost nothing and
    // play nothing, which the budget must count as error, and the summary as no signal.
    {"BankBudgetGivesAShortClipItsByte",
     Surroundings::Plain,
     "two.wav",
     PlainClip(2),
     {"--bank", "s", "--flash-budget", "1000", "two.wav"},
     {},
     0,
     "",
     "two.wav: 2 samples, 0.000 s, 8:4, ",
     {"s.c", "s.h", "two.wav"}},
    {"BankClipThatPlaysNothingHasNoSignal",
     Surroundings::Plain,
     "two.wav",
     PlainClip(2),
     {"--bank", "s", "-r", "8:2", "two.wav"},
     {},
     0,
     "",
     "two.wav: 2 samples, 0.000 s, 8:2, valpred 0x7d, SNR 0.00 dB, 0 bytes\n",
     {"s.c", "s.h", "two.wav"}},
    // A bank's header and source replace the earlier pair together, or not at all: a new header
    // beside no source (or an old one) would build the wrong clips.
    {"BankSourceBeyondTheFileSizeLimit",
     Surroundings::FileSizeLimit,
     "clip.wav",
     PlainClip(8000),
     {"--bank", "snd", "clip.wav"},
     {},
     3,
     "snd.c: Failed to create the file! (File too large)",
     "clip.wav: 8000 samples, 1.000 s, 8:4, ",
     {"clip.out", "clip.wav"}},
};

void PrintTo(const HostileRun& row, std::ostream* out) {
  *out << row.name;
}

// The sanitizers reserve address space far beyond any limit a test could set.
bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return true;
#elif defined(__has_feature)
  return __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
  return false;
#endif
}

bool HasLocale(const std::string& name) {
  locale_t locale = ::newlocale(LC_ALL_MASK, name.c_str(), nullptr);
  if (locale == nullptr) {
    return false;
  }
  ::freelocale(locale);
  return true;
}

// A writer in a process of its own, so that the program meets a real pipe or FIFO; it ends when
// its bytes are written (or the reader went away).
void Feed(const std::filesystem::path& fifo, int pipeEnd, const Bytes& bytes) {
  if (::fork() != 0) {
    return;
  }
  ::signal(SIGPIPE, SIG_DFL);
  int out = fifo.empty() ? pipeEnd : ::open(fifo.c_str(), O_WRONLY);
  std::size_t done = 0;
  while (out >= 0 && done < bytes.size()) {
    const ssize_t wrote = ::write(out, bytes.data() + done, bytes.size() - done);
    if (wrote <= 0) {
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  ::_exit(0);
}

// What the row's surroundings do in the child before the program starts.
ChildSetup Surround(const HostileRun& row) {
  return [&row] {
    ::alarm(60);  // a hang (a FIFO opened twice) ends the program instead of the test run
    switch (row.surroundings) {
      case Surroundings::Plain:
        break;
      case Surroundings::FileSizeLimit: {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kFileSizeLimit, kFileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        break;
      }
      case Surroundings::AddressSpaceLimit: {
        const rlimit limit{kAddressSpaceLimit, kAddressSpaceLimit};
        ::setrlimit(RLIMIT_AS, &limit);
        break;
      }
      case Surroundings::FullStandardOutput:
        ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
        break;
      case Surroundings::FifoInput:
        Feed(row.input, -1, row.recording);
        break;
      case Surroundings::FileAsInput:
        ::dup2(::open(row.input.c_str(), O_RDONLY), STDIN_FILENO);
        break;
      case Surroundings::ThreadLimit: {
        const rlimit stack{kHugeStack, kHugeStack};
        ::setrlimit(RLIMIT_STACK, &stack);
        break;
      }
      case Surroundings::ModestAddressSpace: {
        const rlimit limit{kModestAddressSpace, kModestAddressSpace};
        ::setrlimit(RLIMIT_AS, &limit);
        break;
      }
      case Surroundings::ClosedOutput: {
        int ends[2];
        if (::pipe(ends) == 0) {
          ::signal(SIGPIPE, SIG_DFL);  // as a shell leaves it
          ::dup2(ends[1], STDOUT_FILENO);
          ::close(ends[0]);
          ::close(ends[1]);
        }
        break;
      }
      case Surroundings::PipedInput: {
        int ends[2];
        if (::pipe(ends) == 0) {
          Feed({}, ends[1], row.recording);
          ::close(ends[1]);
          ::dup2(ends[0], STDIN_FILENO);
        }
        break;
      }
    }
  };
}

Environment RunEnvironment(const HostileRun& row) {
  Environment environment{{"LC_ALL", "C.UTF-8"}, {"SOURCE_DATE_EPOCH", std::string(kEpoch)}};
  for (const auto& entry : row.environment) {
    std::erase_if(environment, [&entry](const auto& set) { return set.first == entry.first; });
    environment.push_back(entry);
  }
  return environment;
}

class HostileRunTest : public ::testing::TestWithParam<HostileRun> {
 protected:
  void MakeInput(const HostileRun& row) const {
    for (auto arg = row.args.begin(); arg != row.args.end(); ++arg) {
      // The output folder exists when the row's folder afterwards holds it.
      if (*arg == "-d" && arg + 1 != row.args.end() &&
          std::find(row.files.begin(), row.files.end(), *(arg + 1)) != row.files.end()) {
        std::filesystem::create_directory(run_ / *(arg + 1));
      }
    }
    for (const std::string& name : row.alsoAs) {
      WriteFile(run_ / name, row.recording);
    }
    if (row.input.empty()) {
      return;
    }
    if (row.surroundings == Surroundings::FifoInput) {
      ASSERT_EQ(::mkfifo((run_ / row.input).c_str(), 0600), 0);
      return;
    }
    WriteFile(run_ / row.input, row.recording);
    if (row.surroundings == Surroundings::FileSizeLimit) {
      WriteFile(run_ / "clip.out", kEarlierCopy);
    }
  }

  TempDir root_;
  const std::filesystem::path run_ = root_ / "run";
};

TEST_P(HostileRunTest, EndsWithItsStatusSaysWhyAndLeavesOnlyWhatItShould) {
  const HostileRun& row = GetParam();
  if (row.needsImporter && !cli::ConvertsRecordings()) {
    GTEST_SKIP() << "built without the importer";
  }
  const bool limitsAddressSpace = row.surroundings == Surroundings::AddressSpaceLimit ||
                                  row.surroundings == Surroundings::ThreadLimit ||
                                  row.surroundings == Surroundings::ModestAddressSpace;
  if (limitsAddressSpace && Sanitized()) {
    GTEST_SKIP() << "the sanitizers reserve more address space and stack than such limits leave";
  }
  for (const auto& [name, value] : row.environment) {
    if (name == "LC_ALL" && !HasLocale(value)) {
      GTEST_SKIP() << value << " is not installed (scripts/setup.sh generates it)";
    }
  }
  std::filesystem::create_directory(run_);
  MakeInput(row);
  const TempDir elsewhere;
  std::filesystem::path program(kProgram);
  if (row.copiedProgram) {
    program = elsewhere / "velbrin-cli";
    std::filesystem::copy_file(kProgram, program);
  }
  ProgramResult result = RunProgram(program, row.args, run_, RunEnvironment(row), Surround(row));

  EXPECT_EQ(result.exitStatus, row.exitStatus) << result.err;
  if (row.message.empty()) {
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
  }
  if (row.summary.empty()) {
    EXPECT_EQ(result.out, "");
  } else {
    EXPECT_EQ(result.out.rfind(row.summary, 0), 0u) << result.out;
  }
  EXPECT_NE(result.out.find(row.summaryPart), std::string::npos) << result.out;
  Files expected = row.files;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(run_), expected);
  if (row.surroundings == Surroundings::FileSizeLimit) {
    EXPECT_EQ(ReadFile(run_ / "clip.out"), kEarlierCopy);
  }
  if (!row.input.empty() && row.surroundings != Surroundings::FifoInput) {
    EXPECT_EQ(ReadFile(run_ / row.input), std::string(row.recording.begin(), row.recording.end()))
        << "the recording itself changed";
  }
  EXPECT_EQ(root_.Files(), Files{"run"});
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileRunTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<HostileRun>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace velbrin::testing
