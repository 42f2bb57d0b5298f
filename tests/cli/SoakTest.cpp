// Thousands of conversions in one process through the command line's entry: random recordings,
// good and bad, every output each time, then banks, budgets, loops, trimming and normalizing. The
// heap must end where it stood after the first hundred, so nothing a run allocates outlives it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliMessageSink.h"
#include "cli/ConvertFiles.h"
#include "cli/MakeBank.h"
#include "cli/ParseCommandLine.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SoakInputs.h"
#include "tests/support/TempDir.h"

namespace velbrin::testing {
namespace {

constexpr int kRuns = 2000;
constexpr int kWarmUp = 100;

// The heap at the end of `runs` runs must stand where it stood after the warm-up.
void ExpectNoGrowth(std::size_t afterWarmUp, int runs) {
  const std::size_t atEnd = LiveHeapBytes();
  ::testing::Test::RecordProperty("heap_after_warm_up", std::to_string(afterWarmUp));
  ::testing::Test::RecordProperty("heap_at_end", std::to_string(atEnd));
  EXPECT_LE(atEnd, afterWarmUp + kSoakGrowthAllowed)
      << "after " << kWarmUp << " runs: " << afterWarmUp << " bytes; after " << runs << ": "
      << atEnd;
}

TEST(CommandLineSoak, TwoThousandRunsLeaveTheHeapAsTheyFoundIt) {
  ScopedEnvironment fixedClock("SOURCE_DATE_EPOCH", "1204898700");
  const SoakInputs inputs;
  TempDir out;
  std::FILE* discard = std::fopen("/dev/null", "w");
  ASSERT_NE(discard, nullptr);
  std::mt19937 random(11);
  std::size_t afterWarmUp = 0;
  for (int run = 0; run < kRuns; ++run) {
    cli::CliOptions options;
    options.wavPaths = {inputs.files()[random() % inputs.files().size()]};
    options.baseName = platform::FileText::Gbk("soak");
    options.settings.outputFolder = out.path();
    options.settings.outputs = OutputSet::All();
    options.settings.ratio = random() % 2 == 0 ? RatioMode::FourBit : RatioMode::TwoBit;
    options.settings.debug = random() % 2 == 0;
    cli::CliMessageSink sink(discard);
    cli::ConvertFiles(options, sink, discard);
    if (run + 1 == kWarmUp) {
      afterWarmUp = LiveHeapBytes();
    }
  }
  std::fclose(discard);
  ExpectNoGrowth(afterWarmUp, kRuns);
}

// The newer surfaces in turn, each parsed as the program parses its arguments: a bank, a bank
// with a flash budget, standard input, and a batch of three recordings on three workers.
enum class Surface { Bank, Budget, StandardInput, Batch };
constexpr int kSurfaces = 4;
constexpr int kSurfaceRuns = 500;

// Standard input for one run, given back to the test's own afterwards.
class StandardInputFrom {
 public:
  explicit StandardInputFrom(const std::filesystem::path& file) : saved_(::dup(STDIN_FILENO)) {
    const int opened = ::open(file.c_str(), O_RDONLY);
    ::dup2(opened, STDIN_FILENO);
    ::close(opened);
  }
  ~StandardInputFrom() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }
  StandardInputFrom(const StandardInputFrom&) = delete;
  StandardInputFrom& operator=(const StandardInputFrom&) = delete;

 private:
  int saved_;
};

std::vector<std::string> ArgumentsOf(Surface surface, const std::vector<std::string>& clips,
                                     const std::string& folder, std::mt19937& random) {
  switch (surface) {
    case Surface::Bank:
      return {"velbrin-cli", "--bank", "soak", "-d", folder, clips[0], clips[1]};
    case Surface::Budget:
      return {"velbrin-cli", "--bank", "soak",   "--flash-budget", std::to_string(random() % 40000),
              "-d",          folder,   clips[0], clips[1]};
    case Surface::StandardInput:
      return {"velbrin-cli", "-t", "all", "-n", "soak", "-d", folder, "-"};
    case Surface::Batch:
      return {"velbrin-cli", "-j", "3", "-t", "all", "-d", folder, clips[0], clips[1], clips[2]};
  }
  return {};
}

void RunSurface(const std::vector<std::string>& args, std::FILE* discard) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) {
    argv.push_back(arg.c_str());
  }
  std::ostringstream ignored;
  cli::ParseResult parsed = cli::ParseCommandLine(argv, ignored, ignored);
  const cli::CliOptions* options = std::get_if<cli::CliOptions>(&parsed);
  ASSERT_NE(options, nullptr) << ignored.str();
  cli::CliMessageSink sink(discard);
  if (options->bank) {
    cli::MakeBank(*options, sink, discard);
  } else {
    cli::ConvertFiles(*options, sink, discard);
  }
}

TEST(CommandLineSoak, FiveHundredRunsOfTheNewerSurfacesLeaveTheHeapAsTheyFoundIt) {
  ScopedEnvironment fixedClock("SOURCE_DATE_EPOCH", "1204898700");
  const SoakInputs inputs;
  TempDir out;
  std::FILE* discard = std::fopen("/dev/null", "w");
  ASSERT_NE(discard, nullptr);
  std::mt19937 random(13);
  const std::vector<std::filesystem::path>& files = inputs.files();
  std::size_t afterWarmUp = 0;
  for (int run = 0; run < kSurfaceRuns; ++run) {
    std::vector<std::string> clips;  // three of different titles, as a batch needs
    const std::size_t first = random() % files.size();
    for (std::size_t i = 0; i < 3; ++i) {
      clips.push_back(files[(first + i) % files.size()].string());
    }
    const auto surface = static_cast<Surface>(run % kSurfaces);
    const std::vector<std::string> args = ArgumentsOf(surface, clips, out.path().string(), random);
    if (surface == Surface::StandardInput) {
      const std::filesystem::path file =
          std::filesystem::exists(clips[0]) ? std::filesystem::path(clips[0]) : files.front();
      StandardInputFrom input(file);
      RunSurface(args, discard);
    } else {
      RunSurface(args, discard);
    }
    if (run + 1 == kWarmUp) {
      afterWarmUp = LiveHeapBytes();
    }
  }
  std::fclose(discard);
  ExpectNoGrowth(afterWarmUp, kSurfaceRuns);
}

// Recordings with sampler chunks besides SoakInputs' own: a loop inside the sound after silence,
// a reversed one, and a chunk the file ends within.
std::vector<std::filesystem::path> LoopedRecordings(const TempDir& folder) {
  std::vector<std::uint8_t> samples(2000, 128);
  for (std::size_t i = 0; i < 3000; ++i) {
    samples.push_back(static_cast<std::uint8_t>(128 + 40 * std::sin(0.2 * static_cast<double>(i))));
  }
  std::vector<std::uint8_t> cut =
      WavBuilder().Riff().Format().Data(samples).Sampler({{10, 99}}).Bytes();
  cut.resize(cut.size() - 3);
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files{
      {"looped.wav", WavBuilder().Riff().Format().Data(samples).Sampler({{2100, 2999}}).Bytes()},
      {"reversed.wav", WavBuilder().Riff().Format().Data(samples).Sampler({{1999, 1000}}).Bytes()},
      {"cut-sampler.wav", cut},
  };
  std::vector<std::filesystem::path> paths;
  for (const auto& [name, bytes] : files) {
    paths.push_back(folder / name);
    WriteFile(paths.back(), bytes);
  }
  return paths;
}

// Trimming, normalizing, loops, banks and budgets in turn, each shaping randomly chosen.
std::vector<std::string> MixedArguments(int run, const std::vector<std::string>& clips,
                                        const std::string& looped, const std::string& folder,
                                        std::mt19937& random) {
  std::vector<std::string> args{"velbrin-cli", "-d", folder};
  if (random() % 2 == 0) {
    args.emplace_back("--trim");
  }
  if (random() % 2 == 0) {
    args.emplace_back("--normalize");
  }
  switch (run % 5) {
    case 0:
      args.insert(args.end(), {"-t", "all", "-n", "soak", clips[0]});
      break;
    case 1:
      args.insert(
          args.end(),
          {"--bank", "soak", "--loop",
           std::to_string(random() % 3000) + ":" + std::to_string(random() % 6000), looped});
      break;
    case 2:
      args.insert(args.end(), {"--bank", "soak", looped, clips[0]});
      break;
    case 3:
      args.insert(args.end(), {"--bank", "soak", "--flash-budget", std::to_string(random() % 40000),
                               clips[0], clips[1]});
      break;
    case 4:
      args.insert(args.end(), {"--bank", "soak", "--far", "--flash-size",
                               std::to_string(random() % 40000), clips[0], clips[1]});
      break;
  }
  return args;
}

TEST(CommandLineSoak, FiveHundredMixedRunsOfShapingLoopsAndBanksLeaveTheHeapAsTheyFoundIt) {
  ScopedEnvironment fixedClock("SOURCE_DATE_EPOCH", "1204898700");
  const SoakInputs inputs;
  TempDir extra;
  const std::vector<std::filesystem::path>& files = inputs.files();
  const std::vector<std::filesystem::path> looped = LoopedRecordings(extra);
  TempDir out;
  std::FILE* discard = std::fopen("/dev/null", "w");
  ASSERT_NE(discard, nullptr);
  std::mt19937 random(17);
  std::size_t afterWarmUp = 0;
  for (int run = 0; run < kSurfaceRuns; ++run) {
    const std::size_t first = random() % files.size();
    const std::vector<std::string> clips{files[first].string(),
                                         files[(first + 1) % files.size()].string()};
    const std::string loopedClip = looped[random() % looped.size()].string();
    RunSurface(MixedArguments(run, clips, loopedClip, out.path().string(), random), discard);
    if (run + 1 == kWarmUp) {
      afterWarmUp = LiveHeapBytes();
    }
  }
  std::fclose(discard);
  ExpectNoGrowth(afterWarmUp, kSurfaceRuns);
}

}  // namespace
}  // namespace velbrin::testing
