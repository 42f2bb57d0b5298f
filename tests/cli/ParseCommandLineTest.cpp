#include "cli/ParseCommandLine.h"
#include "platform/Version.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/InputReader.h"
#include "platform/TextEncoding.h"
#include "tests/support/TempDir.h"

namespace velbrin::cli {
namespace {

struct Parsed {
  ParseResult result;
  std::string out;
  std::string err;
};

Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "velbrin-cli");
  std::vector<const char*> argv;
  for (const std::string& arg : args) {
    argv.push_back(arg.c_str());
  }
  std::ostringstream out;
  std::ostringstream err;
  ParseResult result = ParseCommandLine(argv, out, err);
  return {std::move(result), out.str(), err.str()};
}

CliOptions OptionsOf(std::vector<std::string> args) {
  Parsed parsed = Parse(std::move(args));
  EXPECT_EQ(parsed.err, "");
  const CliOptions* options = std::get_if<CliOptions>(&parsed.result);
  return options != nullptr ? *options : CliOptions{};
}

TEST(ParseCommandLineTest, DefaultsAreTheDialogsInTheCurrentDirectory) {
  CliOptions options = OptionsOf({"clip.wav"});
  RunSettings dialog;
  const RunSettings& s = options.settings;
  EXPECT_EQ(options.wavPaths, std::vector<std::filesystem::path>{"clip.wav"});
  EXPECT_EQ(options.baseName, std::nullopt);
  EXPECT_FALSE(options.quiet);
  EXPECT_TRUE(options.convert);
  EXPECT_FALSE(OptionsOf({"--no-convert", "clip.wav"}).convert);
  EXPECT_EQ(s.outputFolder, ".");
  EXPECT_EQ(s.ratio, dialog.ratio);
  EXPECT_EQ(s.debug, dialog.debug);
  EXPECT_EQ(s.encoder, dialog.encoder);
  EXPECT_TRUE(s.outputs == dialog.outputs);
}

// Shaping is asked for by name, for single clips and banks alike.
TEST(ParseCommandLineTest, TrimAndNormalizeAreOffUnlessAsked) {
  struct Case {
    std::vector<std::string> args;
    ClipShaping shaping;
  };
  const Case cases[] = {
      {{"a.wav"}, {false, false}},
      {{"--trim", "a.wav"}, {true, false}},
      {{"--normalize", "a.wav"}, {false, true}},
      {{"a.wav", "--normalize", "--trim"}, {true, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OptionsOf(c.args).settings.shaping, c.shaping) << c.args.front();
    std::vector<std::string> bank = c.args;
    bank.insert(bank.end(), {"--bank", "sounds"});
    const CliOptions options = OptionsOf(bank);
    ASSERT_TRUE(options.bank.has_value());
    EXPECT_EQ(options.bank->shaping, c.shaping);
  }
}

TEST(ParseCommandLineTest, LongAndShortOptionsSetTheSameSettings) {
  testing::TempDir dir;
  const std::string folder = dir.path().string();
  for (const auto& args : {
           std::vector<std::string>{"--name", "中文", "--dir", folder, "--ratio", "8:2",
                                    "--no-debug", "--outputs", "pcm.m,out", "--quiet", "a.wav"},
           std::vector<std::string>{"-n", "中文", "-d", folder, "-r", "8:2", "--no-debug", "-t",
                                    "pcm.m,out", "-q", "a.wav"},
           std::vector<std::string>{"a.wav", "-q", "--ratio=8:2", "-t", "pcm.m,out", "--no-debug",
                                    "-n中文", "--dir=" + folder},
       }) {
    CliOptions options = OptionsOf(args);
    EXPECT_EQ(options.wavPaths, std::vector<std::filesystem::path>{"a.wav"});
    EXPECT_EQ(options.baseName, platform::FileText::Gbk(platform::Gbk("中文")));
    EXPECT_EQ(options.settings.outputFolder, dir.path());
    EXPECT_EQ(options.settings.ratio, RatioMode::TwoBit);
    EXPECT_FALSE(options.settings.debug);
    EXPECT_TRUE(options.settings.outputs[Output::PcmPlot]);
    EXPECT_FALSE(options.settings.outputs[Output::AdpcmHeader]);
    EXPECT_TRUE(options.settings.outputs[Output::ListeningCopy]);
    EXPECT_TRUE(options.quiet);
  }
}

// Every way CLI11 takes an option's name reaches it: short names inside a cluster or with their
// value joined, long names with "=VALUE", anywhere on the line, the bank's options among them.
TEST(ParseCommandLineTest, EveryFormOfAnOptionsNameReachesIt) {
  struct Case {
    std::vector<std::string> args;
    bool (*holds)(const CliOptions& options);
  };
  const Case cases[] = {
      {{"-qj3", "a.wav"}, [](const CliOptions& o) { return o.quiet && o.jobs == 3; }},
      {{"a.wav", "-qr8:2"},
       [](const CliOptions& o) { return o.quiet && o.settings.ratio == RatioMode::TwoBit; }},
      {{"--jobs=2", "a.wav"}, [](const CliOptions& o) { return o.jobsChosen && o.jobs == 2; }},
      {{"-eoptimal", "a.wav"},
       [](const CliOptions& o) { return o.settings.encoder == Encoder::Optimal; }},
      {{"--filter=auto", "a.wav"},
       [](const CliOptions& o) { return o.settings.filter == PostFilterChoice::Auto; }},
      {{"a.wav", "--filter", "on"},
       [](const CliOptions& o) { return o.settings.filter == PostFilterChoice::On; }},
      {{"a.wav"}, [](const CliOptions& o) { return o.settings.filter == PostFilterChoice::Off; }},
      {{"--rate=4000", "a.wav"},
       [](const CliOptions& o) { return o.settings.rate == CodingRate::Half; }},
      {{"a.wav", "--rate", "6000"},
       [](const CliOptions& o) { return o.settings.rate == CodingRate::ThreeQuarters; }},
      {{"a.wav"}, [](const CliOptions& o) { return o.settings.rate == CodingRate::Full; }},
      {{"-tpcm.m", "a.wav"},
       [](const CliOptions& o) {
         return o.settings.outputs[Output::PcmPlot] && !o.settings.outputs[Output::AdpcmHeader];
       }},
      {{"a.wav", "--text-encoding=utf-8", "--storage=sdcc"},
       [](const CliOptions& o) { return o.textEncoding == platform::TextEncoding::Utf8; }},
      {{"a.wav", "b.wav", "--bank=s"},
       [](const CliOptions& o) { return o.bank.has_value() && o.bank->tags.size() == 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_TRUE(c.holds(OptionsOf(c.args)));
  }
}

TEST(ParseCommandLineTest, SeveralWavsKeepTheirOrder) {
  CliOptions options = OptionsOf({"b.wav", "a/a.wav", "--", "-c.wav"});
  EXPECT_EQ(options.wavPaths, (std::vector<std::filesystem::path>{"b.wav", "a/a.wav", "-c.wav"}));
}

TEST(ParseCommandLineTest, TheLastOfARepeatedOptionWins) {
  CliOptions options = OptionsOf({"-r", "8:2", "-r", "8:4", "-n", "one", "-n", "two", "a.wav"});
  EXPECT_EQ(options.settings.ratio, RatioMode::FourBit);
  EXPECT_EQ(options.baseName, platform::FileText::Gbk("two"));
}

TEST(ParseCommandLineTest, UsageErrorsAreReportedAndReadNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string message;  // a part of what is printed
  };
  const Case cases[] = {
      {{}, "WAV is required"},
      {{"--ratio", "8:3", "a.wav"}, "--ratio"},
      {{"--outputs", "adpcm.h,bogus", "a.wav"}, "\"bogus\""},
      {{"--dir", "no-such-folder", "a.wav"}, "no-such-folder"},
      {{"--name", "../up", "a.wav"}, "not a path"},
      {{"--name", "", "a.wav"}, "empty"},
      {{"--name", "x", "a.wav", "b.wav"}, "only with a single WAV"},
      {{"a/same.wav", "b/same.wav"}, "same outputs"},
      {{"--frobnicate", "a.wav"}, "--frobnicate"},
      {{"--ratio"}, "--ratio"},
      // Counts in decimal digits only, each refusal naming the option and what is wrong.
      {{"-j", "0", "a.wav"}, "--jobs: N must be a whole number from 1 to 4294967295"},
      {{"-j", "-1", "a.wav"}, "--jobs: N must be a whole number from 1 to 4294967295"},
      {{"-j", "abc", "a.wav"}, "--jobs: N must be a whole number from 1 to 4294967295"},
      {{"-j", "99999999999", "a.wav"}, "--jobs: N must be a whole number from 1 to 4294967295"},
      {{"--bank", "s", "--flash-budget", "0x7D0", "a.wav"},
       "--flash-budget: \"0x7D0\" is not a number of bytes in decimal digits"},
      {{"--bank", "s", "--flash-budget", "-1", "a.wav"}, "\"-1\" is not a number of bytes"},
      {{"--bank", "s", "--flash-budget", "99999999999999999999", "a.wav"},
       "--flash-budget: 99999999999999999999 is out of range"},
      {{"--bank", "s", "--flash-size", "0x40000", "a.wav"},
       "--flash-size: \"0x40000\" is not a number of bytes in decimal digits"},
      // Standard input is titled as its outputs are named.
      {{"-", "stdin.wav"}, "the title \"stdin\""},
      {{"-", "/dev/stdin"}, "the title \"stdin\""},
      {{""}, "WAV: an empty argument names no recording"},
      {{"a.wav", ""}, "an empty argument"},
      {{"--storage", "keil", "a.wav"}, "keil not in {flash,avr-gcc,progmem,sdcc,const}"},
      {{"--filter", "one-pole", "a.wav"}, "one-pole not in {off,auto,on}"},
      {{"--rate", "2000", "a.wav"}, "2000 not in {8000,6000,4000}"},
      {{"--bank", "sounds", "--far", "--storage", "avr-gcc", "a.wav"}, "--storage excludes --far"},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<ExitStatus>(parsed.result)) << c.message;
    EXPECT_EQ(std::get<ExitStatus>(parsed.result), ExitStatus::UsageError) << c.message;
    EXPECT_EQ(parsed.err.rfind("velbrin-cli: ", 0), 0u) << parsed.err;
    EXPECT_NE(parsed.err.find(c.message), std::string::npos) << parsed.err;
    EXPECT_NE(parsed.err.find("--help"), std::string::npos) << parsed.err;
    EXPECT_EQ(parsed.out, "");
  }
}

TEST(ParseCommandLineTest, ANameMustBeAPlainName) {
  for (const char* name : {"tone", "hello_1", "a.b", "中文", "with space", "-dash"}) {
    EXPECT_EQ(OptionsOf({"-n", name, "a.wav"}).baseName.has_value(), true) << name;
  }
  struct Case {
    std::string name;
    std::string reason;  // a part of the message
  };
  const Case cases[] = {
      {"", "empty"},
      {"../evil", "not a path"},
      {"out/tone", "not a path"},
      {"/tone", "not a path"},
      {"out\\tone", "not a path"},
      {"..", "\"..\""},
      {"a..b", "\"..\""},
      {"tab\there", "control"},
      {"line\nbreak", "control"},
      {"del\x7f", "control"},
      {"next\xc2\x85line", "control"},     // C1: NEL
      {"line\xe2\x80\xa8sep", "control"},  // U+2028
      {"para\xe2\x80\xa9sep", "control"},  // U+2029
      {"smile\xf0\x9f\x98\x80", "GBK"},
  };
  for (const Case& c : cases) {
    const std::string err = Parse({"-n", c.name, "a.wav"}).err;
    EXPECT_NE(err.find("--name: "), std::string::npos) << '"' << c.name << "\": " << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << '"' << c.name << "\": " << err;
  }
}

// In a GBK locale the typed bytes are GBK: a trail byte of 0x5C is no backslash, and bytes that
// are no GBK are refused as such before the name's rule is asked.
TEST(ParseCommandLineTest, ANameIsReadInTheLocalesEncoding) {
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "zh_CN.GBK")) << "scripts/setup.sh generates zh_CN.GBK";
  const std::string backslashTrail = platform::Gbk("砛");  // 0xB3 0x5C
  ASSERT_EQ(backslashTrail[1], '\\');
  EXPECT_EQ(OptionsOf({"-n", backslashTrail, "a.wav"}).baseName,
            platform::FileText::Gbk(backslashTrail));
  EXPECT_NE(Parse({"-n", "\xD6", "a.wav"}).err.find("--name: the name is not valid GBK text"),
            std::string::npos);
  EXPECT_NE(Parse({"-n", platform::Gbk("中/文"), "a.wav"}).err.find("not a path"),
            std::string::npos);
  std::setlocale(LC_CTYPE, "C");
}

TEST(ParseCommandLineTest, CountsAreReadInDecimal) {
  EXPECT_EQ(OptionsOf({"-j", "010", "a.wav", "b.wav"}).jobs, 10u);
  EXPECT_TRUE(OptionsOf({"-j", "3", "a.wav"}).jobsChosen);
  EXPECT_FALSE(OptionsOf({"a.wav"}).jobsChosen);
  const CliOptions bank = OptionsOf({"--bank", "s", "--flash-budget", "010000", "a.wav"});
  ASSERT_TRUE(bank.bank.has_value());
  EXPECT_EQ(bank.bank->flashBudget, 10000u);
}

// Each -t adds its outputs, so that a build script can append to a list it was given.
TEST(ParseCommandLineTest, RepeatedOutputListsAreMerged) {
  const CliOptions options = OptionsOf({"-t", "adpcm.h", "-t", "out,wav_.m", "a.wav", "b.wav"});
  EXPECT_EQ(options.wavPaths, (std::vector<std::filesystem::path>{"a.wav", "b.wav"}));
  const OutputSet& outputs = options.settings.outputs;
  OutputSet expected;
  expected.Set(Output::AdpcmHeader, true);
  expected.Set(Output::ListeningCopy, true);
  expected.Set(Output::WavPlot, true);
  EXPECT_TRUE(outputs == expected);
  EXPECT_FALSE(OptionsOf({"-t", "", "a.wav"}).settings.outputs.Any());
}

TEST(ParseCommandLineTest, StandardInputInABankIsTheClipStdin) {
  const CliOptions options = OptionsOf({"--bank", "s", "-", "a.wav"});
  ASSERT_TRUE(options.bank.has_value());
  EXPECT_EQ(options.bank->tags, (std::vector<std::string>{"STDIN", "A"}));
}

// The headers keep "flash" unless asked; a bank keeps the decoder's macros unless asked.
TEST(ParseCommandLineTest, StorageNamesTheArraysKeywordOfHeadersAndBanks) {
  struct Case {
    std::vector<std::string> args;
    ArrayStorage headers;
    std::optional<ArrayStorage> bank;
  };
  const Case cases[] = {
      {{"a.wav"}, ArrayStorage::Flash, std::nullopt},
      {{"--storage", "avr-gcc", "a.wav"}, ArrayStorage::AvrGcc, std::nullopt},
      {{"--storage=progmem", "a.wav"}, ArrayStorage::Progmem, std::nullopt},
      {{"--bank", "sounds", "a.wav"}, ArrayStorage::Flash, std::nullopt},
      {{"--bank", "sounds", "--storage", "sdcc", "a.wav"}, ArrayStorage::Sdcc, ArrayStorage::Sdcc},
      {{"--bank", "sounds", "--storage", "flash", "a.wav"},
       ArrayStorage::Flash,
       ArrayStorage::Flash},
      {{"--storage", "const", "--bank", "sounds", "a.wav"},
       ArrayStorage::Const,
       ArrayStorage::Const},
  };
  for (const Case& c : cases) {
    const CliOptions options = OptionsOf(c.args);
    EXPECT_EQ(options.settings.storage, c.headers) << c.args[1];
    if (options.bank) {
      EXPECT_EQ(options.bank->storage, c.bank) << c.args[1];
    }
  }
}

TEST(ParseCommandLineTest, HelpAndVersionEndTheProgramSuccessfully) {
  struct Case {
    std::vector<std::string> args;
    std::string output;  // the start of what is printed
  };
  // The release as the build names it: "velbrin-cli 1.2 (build 1.2.0".
  const std::string version = "velbrin-cli " + std::string(platform::kShortVersion) + " (build " +
                              std::string(platform::kVersion);
  const Case cases[] = {
      {{"--help"}, "Encodes"},
      {{"-h", "a.wav"}, "Encodes"},
      {{"--version"}, version},
      {{"-V"}, version},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<ExitStatus>(parsed.result)) << c.args[0];
    EXPECT_EQ(std::get<ExitStatus>(parsed.result), ExitStatus::Success);
    EXPECT_EQ(parsed.out.rfind(c.output, 0), 0u) << parsed.out;
    EXPECT_EQ(parsed.err, "");
  }
}

TEST(ParseCommandLineTest, HelpShowsEveryOptionAndTheExitStatuses) {
  std::string help = Parse({"--help"}).out;
  for (const char* text :
       {"WAV", "--name", "--dir", "--ratio", "--no-debug", "--trim", "--normalize", "--outputs",
        "--quiet", "--no-convert", "--storage", "--version", "adpcm4.m", "Exit status"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
}

TEST(ParseCommandLineTest, HelpSaysWhatRecordingsAreTaken) {
  std::string help = Parse({"--help"}).out;
  const char* taken = ConvertsRecordings() ? "resampled to 8000 Hz" : "unsigned 8-bit mono WAV";
  EXPECT_NE(help.find(taken), std::string::npos) << help;
}

}  // namespace
}  // namespace velbrin::cli
