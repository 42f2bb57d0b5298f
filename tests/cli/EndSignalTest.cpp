// An interrupt or the end of a session part-way through a batch: the program finishes the output it
// is writing, begins no other, leaves no temporary file and ends by the same signal. Each case runs
// the program's entry in a forked child, which signals itself after a given output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cli/RunCommandLine.h"
#include "platform/EndSignals.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace velbrin::testing {
namespace {

using Files = std::map<std::string, std::string>;

std::vector<std::uint8_t> Clip(std::size_t count, double pitch) {
  std::vector<std::uint8_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<std::uint8_t>(
        128 + std::lround(100 * std::sin(static_cast<double>(i) * pitch)));
  }
  return samples;
}

struct EndCase {
  const char* name;
  int signal;
  const char* jobs;
  int afterOutputs;             // the child signals itself once this many outputs are done
  bool ignoredAtStart = false;  // started ignoring the signal, as nohup starts a program
};

void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.name;
}

class EndSignalTest : public ::testing::TestWithParam<EndCase> {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      clips_.push_back((folder_ / ("clip" + std::to_string(i) + ".wav")).string());
      WriteFile(clips_.back(), PlainWav(Clip(20000, 0.05 + 0.02 * i)));
    }
  }

  std::vector<std::string> Args(const std::filesystem::path& out) const {
    std::vector<std::string> args{"velbrin-cli",   "-q", "-t",        "all", "-j",
                                  GetParam().jobs, "-d", out.string()};
    args.insert(args.end(), clips_.begin(), clips_.end());
    return args;
  }

  // Runs the program in a child that signals itself after the case's output; its wait status.
  int RunInterrupted(const std::filesystem::path& out) const {
    const std::vector<std::string> args = Args(out);
    const pid_t child = ::fork();
    if (child == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
      if (GetParam().ignoredAtStart) {
        ::signal(GetParam().signal, SIG_IGN);
      }
      platform::BlockEndSignals();
      std::vector<const char*> argv;
      for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
      }
      std::atomic<int> done = 0;
      const EndCase c = GetParam();
      int status = cli::RunCommandLine(argv, [&done, c](const OutputResult&) {
        if (++done == c.afterOutputs) {
          // Blocked, the signal is pending when kill returns: the next output is not begun.
          ::kill(::getpid(), c.signal);
        }
      });
      ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }

  ScopedEnvironment fixedClock_{"SOURCE_DATE_EPOCH", "1204898700"};
  TempDir folder_;
  std::vector<std::string> clips_;
};

TEST_P(EndSignalTest, FinishesTheFileBeingWrittenAndEndsByTheSignal) {
  TempDir clean;
  {
    std::vector<const char*> argv;
    const std::vector<std::string> args = Args(clean.path());
    for (const std::string& arg : args) {
      argv.push_back(arg.c_str());
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::_exit(cli::RunCommandLine(argv));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const Files complete = FileContents(clean.path());

  TempDir out;
  WriteFile(out / "clip2.out", "earlier");  // one the batch never reaches must stay as it was
  const int status = RunInterrupted(out.path());

  if (GetParam().ignoredAtStart) {
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(FileContents(out.path()) == complete) << "the run did not go on to its end";
    return;
  }
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  // Every file is whole: the clean run's, or the one from before that was never replaced.
  const Files left = FileContents(out.path());
  std::size_t finished = 0;
  for (const auto& [name, content] : left) {
    ASSERT_TRUE(complete.contains(name)) << "a stray file: " << name;
    if (name == "clip2.out" && content == "earlier") {
      continue;
    }
    EXPECT_EQ(content, complete.at(name)) << name << " is not whole";
    ++finished;
  }
  EXPECT_GE(finished, static_cast<std::size_t>(GetParam().afterOutputs));
  // One after another, the stop comes before the last recording: it is not begun.
  if (std::string_view(GetParam().jobs) == "1") {
    EXPECT_EQ(left.at("clip2.out"), "earlier");
    EXPECT_LT(finished, complete.size() - 1) << "the batch was not stopped";
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalTest,
                         ::testing::Values(EndCase{"InterruptOneAfterAnother", SIGINT, "1", 3},
                                           EndCase{"TerminateOneAfterAnother", SIGTERM, "1", 11},
                                           EndCase{"HangUpOneAfterAnother", SIGHUP, "1", 1},
                                           EndCase{"TerminateInParallel", SIGTERM, "3", 4},
                                           EndCase{"InterruptInParallel", SIGINT, "3", 2},
                                           EndCase{"HangUpUnderNohup", SIGHUP, "1", 1, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velbrin::testing
