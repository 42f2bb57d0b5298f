/*
 * Checks with tables of cases how one run's outcome becomes an exit status, and how two statuses
 * combine into the worse one.
 */
#include "cli/ExitStatus.h"

#include <gtest/gtest.h>

namespace velbrin::cli {
namespace {

// Each flag becomes one output entry, all under the same name, so cases differ only in status and
// flags; an empty list leaves no outputs.
RunOutcome Outcome(RunStatus status, std::initializer_list<bool> written) {
  RunOutcome outcome;
  outcome.status = status;
  for (bool w : written) {
    outcome.outputs.push_back({"file", w});
  }
  return outcome;
}

TEST(ExitStatusTest, OfOneRun) {
  struct Case {
    RunOutcome outcome;
    ExitStatus expected;
  };
  // One unwritten output is enough to lose Success: a completed run with {true, false} expects
  // OutputNotWritten.
  const Case cases[] = {
      {Outcome(RunStatus::Completed, {true, true}), ExitStatus::Success},
      {Outcome(RunStatus::Completed, {}), ExitStatus::Success},  // nothing asked, nothing failed
      {Outcome(RunStatus::Completed, {true, false}), ExitStatus::OutputNotWritten},
      {Outcome(RunStatus::InputRejected, {}), ExitStatus::InputUnusable},
      {Outcome(RunStatus::SettingsRejected, {}), ExitStatus::UsageError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StatusOf(c.outcome), c.expected);
  }
}

TEST(ExitStatusTest, OfSeveralRunsTheWorstWins) {
  using enum ExitStatus;
  struct Case {
    ExitStatus a;
    ExitStatus b;
    ExitStatus worse;
  };
  const Case cases[] = {
      {Success, Success, Success},
      {Success, OutputNotWritten, OutputNotWritten},
      {Success, InputUnusable, InputUnusable},
      {OutputNotWritten, InputUnusable, InputUnusable},
      {InputUnusable, UsageError, UsageError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Worse(c.a, c.b), c.worse);
    // Swapping the arguments must not change the result: InputUnusable outranks OutputNotWritten
    // from either side.
    EXPECT_EQ(Worse(c.b, c.a), c.worse);
  }
}

}  // namespace
}  // namespace velbrin::cli
