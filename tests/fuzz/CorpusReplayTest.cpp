// Replays the fuzzers' committed inputs through the checks the fuzz targets make, so that the
// regular suite (and its sanitizer build) catches a regression on any of them without clang or
// libFuzzer: every seed, and every input a fuzzer once crashed on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/ConversionInput.h"
#include "fuzz/Promises.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"

namespace velbrin {
namespace {

const std::filesystem::path kFuzzDir = VELBRIN_FUZZ_DIR;

std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
  std::string text = testing::ReadFile(file);
  return {text.begin(), text.end()};
}

void ExpectReaderPromisesHold(const std::filesystem::path& file) {
  SCOPED_TRACE(file.filename().string());
  const std::vector<std::uint8_t> bytes = Bytes(file);
  auto samples = std::make_unique<SampleBuffer>();
  const WavReadResult result = ParseWavSamples(bytes, *samples);
  EXPECT_EQ(fuzz::BrokenReadPromise(result, bytes, *samples), "");
}

void ExpectRunPromisesHold(const std::filesystem::path& file) {
  SCOPED_TRACE(file.filename().string());
  const std::vector<std::uint8_t> bytes = Bytes(file);
  testing::TempDir folder;
  auto input = fuzz::SplitConversionInput(bytes, folder.path());
  ASSERT_TRUE(input.has_value());
  testing::RecordingSink sink;
  const RunOutcome outcome = fuzz::RunOnBytes(*input, sink);
  EXPECT_EQ(fuzz::BrokenRunPromise(outcome, folder.path(), std::string(fuzz::kFuzzBaseName)), "");
}

TEST(CorpusReplayTest, ReaderKeepsItsPromisesOnEverySeed) {
  const std::filesystem::path folder = kFuzzDir / "corpus" / "wav";
  const std::vector<std::string> seeds = testing::FilesIn(folder);
  ASSERT_FALSE(seeds.empty()) << "no seeds in " << folder;
  for (const std::string& seed : seeds) {
    ExpectReaderPromisesHold(folder / seed);
  }
}

TEST(CorpusReplayTest, ConversionKeepsItsPromisesOnEverySeed) {
  const std::filesystem::path folder = kFuzzDir / "corpus" / "conversion";
  const std::vector<std::string> seeds = testing::FilesIn(folder);
  ASSERT_FALSE(seeds.empty()) << "no seeds in " << folder;
  for (const std::string& seed : seeds) {
    ExpectRunPromisesHold(folder / seed);
  }
}

}  // namespace
}  // namespace velbrin
