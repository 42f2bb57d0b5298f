#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LocalTime.h"
#include "tests/cli/RunProgram.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace velbrin::testing {

inline constexpr std::string_view kProgram = VELBRIN_CLI_PROGRAM;
inline constexpr std::string_view kEpoch = "1204898700";  // 7 March 2008, 14:05 UTC
// The same time as a run in process takes it.
inline constexpr platform::HeaderDate kEpochDate{1204898700};

// A tone with some roughness, so that every code of both codecs turns up.
inline std::vector<std::uint8_t> ToneSamples(std::size_t count) {
  std::vector<std::uint8_t> samples;
  for (std::size_t i = 0; i < count; ++i) {
    double tone = 90 * std::sin(static_cast<double>(i) * 0.157);
    samples.push_back(static_cast<std::uint8_t>(128 + std::lround(tone) + int(i * 37 % 7) - 3));
  }
  return samples;
}

// Each test runs the program in its own folder, "run" inside a temporary folder, so that a file
// escaping it would still be seen.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(run_); }

  ProgramResult Run(const std::vector<std::string>& args) const {
    return RunProgram(kProgram, args, run_,
                      {{"LC_ALL", "zh_CN.UTF-8"}, {"SOURCE_DATE_EPOCH", kEpoch.data()}});
  }

  // Writes a clip of `count` tone samples into the run folder.
  void AddClip(const std::filesystem::path& name, std::size_t count = 1001) const {
    WriteFile(run_ / name, PlainWav(ToneSamples(count)));
  }

  std::vector<std::string> RunFiles() const { return testing::FilesIn(run_); }

  // For the runs in process, dated as the program's.
  ScopedEnvironment fixedClock_{"SOURCE_DATE_EPOCH", kEpoch.data()};
  TempDir root_;
  const std::filesystem::path run_ = root_ / "run";
};

}  // namespace velbrin::testing
