// Runs of several recordings at once; the thread-sanitizer build runs these.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/CommandLineFixture.h"

namespace velbrin::testing {
namespace {

// Parallel conversion is invisible in the results: the same lines in the same order, each
// recording's together, the same files byte for byte and the same status as one after another.
TEST_F(CommandLineTest, ParallelRunsPrintAndWriteWhatOneAfterAnotherDoes) {
  const std::vector<std::string> clips{"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "f.wav"};
  for (std::size_t i = 0; i < clips.size(); ++i) {
    AddClip(clips[i], 3000 + 997 * i);
  }
  WriteFile(run_ / "bad.wav", "not a recording");
  std::vector<std::string> inputs = clips;
  inputs.insert(inputs.begin() + 3, "bad.wav");
  inputs.push_back("missing.wav");
  // One clip whose name spoils the identifiers, so that it has a warning to print.
  AddClip("g h.wav", 500);
  inputs.push_back("g h.wav");

  struct Outcome {
    ProgramResult result;
    std::map<std::string, std::string> files;
  };
  // The same output folder every time, so that the lines naming the files are comparable.
  auto run = [&](const std::string& jobs) {
    const std::filesystem::path out = run_ / "out";
    std::filesystem::create_directory(out);
    std::vector<std::string> args{"-j", jobs, "-t", "all", "-d", "out"};
    args.insert(args.end(), inputs.begin(), inputs.end());
    Outcome outcome{Run(args), FileContents(out)};
    std::filesystem::remove_all(out);
    return outcome;
  };
  const Outcome inTurn = run("1");
  EXPECT_EQ(inTurn.result.exitStatus, 1) << inTurn.result.err;
  EXPECT_EQ(inTurn.files.size(), 9 * (clips.size() + 1));
  for (const char* jobs : {"2", "4", "16"}) {
    const Outcome parallel = run(jobs);
    EXPECT_EQ(parallel.result.exitStatus, inTurn.result.exitStatus) << "-j " << jobs;
    EXPECT_EQ(parallel.result.out, inTurn.result.out) << "-j " << jobs;
    EXPECT_EQ(parallel.result.err, inTurn.result.err) << "-j " << jobs;
    EXPECT_TRUE(parallel.files == inTurn.files) << "-j " << jobs;
  }
}

}  // namespace
}  // namespace velbrin::testing
