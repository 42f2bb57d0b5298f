#include "cli/StandardOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/StreamContents.h"

namespace velbrin::cli {
namespace {

using testing::StreamContents;

// What a summary line meets on its way out: a file takes it, a full device refuses it whether
// the failure came with the line's own flush or only with the last one.
TEST(FinishStandardOutputTest, ReportsAWriteOrFlushThatFailedAndClearsTheError) {
  std::FILE* errors = std::tmpfile();
  std::FILE* file = std::tmpfile();
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_TRUE(errors && file && full);
  std::fputs("clip.wav: 300 samples\n", file);
  EXPECT_EQ(FinishStandardOutput(file, errors), ExitStatus::Success);
  EXPECT_EQ(StreamContents(errors), "");

  std::fputs("clip.wav: 300 samples\n", full);  // failing in the last flush, with its reason
  EXPECT_EQ(FinishStandardOutput(full, errors), ExitStatus::OutputNotWritten);
  EXPECT_EQ(StreamContents(errors),
            "velbrin-cli: standard output: the summary could not be written (No space left on "
            "device)\n");
  std::fputs("clip.wav: 300 samples\n", full);
  std::fflush(full);  // failing earlier: only the stream's error flag is left
  EXPECT_EQ(FinishStandardOutput(full, errors), ExitStatus::OutputNotWritten);
  EXPECT_EQ(FinishStandardOutput(full, errors), ExitStatus::Success);  // the error was cleared
  std::fclose(full);
  std::fclose(file);
  std::fclose(errors);
}

}  // namespace
}  // namespace velbrin::cli
