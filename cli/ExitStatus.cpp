#include "cli/ExitStatus.h"

namespace velbrin::cli {
namespace {

int Rank(ExitStatus status) {
  switch (status) {
    case ExitStatus::Success:
      return 0;
    case ExitStatus::OutputNotWritten:
      return 1;
    case ExitStatus::InputUnusable:
      return 2;
    case ExitStatus::UsageError:
      return 3;
  }
  return 3;
}

}  // namespace

ExitStatus StatusOf(const RunOutcome& outcome) {
  switch (outcome.status) {
    case RunStatus::Completed:
      return outcome.AllWritten() ? ExitStatus::Success : ExitStatus::OutputNotWritten;
    case RunStatus::InputRejected:
      return ExitStatus::InputUnusable;
    case RunStatus::Stopped:
      return ExitStatus::OutputNotWritten;
    case RunStatus::SettingsRejected:
      return ExitStatus::UsageError;
  }
  return ExitStatus::UsageError;
}

ExitStatus Worse(ExitStatus a, ExitStatus b) {
  return Rank(a) >= Rank(b) ? a : b;
}

}  // namespace velbrin::cli
