// Thousands of conversions in one process through the command line's entry: random recordings,
// good and bad, every output each time. The heap must end where it stood after the first hundred,
// so nothing a run allocates outlives it.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "cli/CliMessageSink.h"
#include "cli/ConvertFiles.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SoakInputs.h"
#include "tests/support/TempDir.h"

namespace velbrin::testing {
namespace {

constexpr int kRuns = 2000;
constexpr int kWarmUp = 100;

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
    options.baseName = "soak";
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
  const std::size_t atEnd = LiveHeapBytes();
  RecordProperty("heap_after_warm_up", std::to_string(afterWarmUp));
  RecordProperty("heap_at_end", std::to_string(atEnd));
  EXPECT_LE(atEnd, afterWarmUp + kSoakGrowthAllowed)
      << "after " << kWarmUp << " runs: " << afterWarmUp << " bytes; after " << kRuns << ": "
      << atEnd;
}

}  // namespace
}  // namespace velbrin::testing
