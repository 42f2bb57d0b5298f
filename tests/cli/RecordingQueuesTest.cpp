#include "cli/RecordingQueues.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "tests/support/TempDir.h"

namespace velbrin::cli {
namespace {

using Indices = std::vector<std::size_t>;

// Without -j, what may take hundreds of megabytes waits for the one worker that takes such
// recordings: a large file, a device, a FIFO. A missing file is refused at once, like a small one.
TEST(RecordingQueuesTest, LeavesWhatMayBeHugeToOneWorkerUnlessJobsWereChosen) {
  testing::TempDir dir;
  testing::WriteFile(dir / "small.wav", "RIFF");
  std::filesystem::resize_file(dir / "small.wav", 16 << 20);  // sparse: costs no disk
  testing::WriteFile(dir / "large.wav", "RIFF");
  std::filesystem::resize_file(dir / "large.wav", (16 << 20) + 1);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  CliOptions options;
  options.wavPaths = {dir / "small.wav", dir / "large.wav", "/dev/zero", dir / "fifo",
                      dir / "missing.wav"};
  const RecordingQueues queues = QueuesOf(options);
  EXPECT_EQ(queues.huge, (Indices{1, 2, 3}));
  EXPECT_EQ(queues.other, (Indices{0, 4}));

  options.jobsChosen = true;
  const RecordingQueues chosen = QueuesOf(options);
  EXPECT_EQ(chosen.huge, Indices{});
  EXPECT_EQ(chosen.other, (Indices{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace velbrin::cli
