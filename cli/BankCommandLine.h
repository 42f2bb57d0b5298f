#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <span>
#include <string>

#include "cli/CliOptions.h"
#include "cli/OptionHelp.h"

namespace velbrin::cli {

// The bank's options as typed.
struct BankArguments {
  std::string name;
  std::string flashBudget;  // as typed: read as decimal digits only
  std::string flashSize;    // the same
  bool far = false;
  std::string loop;  // START:END
};

// --bank, --flash-budget, --flash-size, --far and --loop, with the options they exclude.
// Their help is BankOptionHelp's, set only when the help is shown.
void AddBankOptions(CLI::App& app, BankArguments& arguments);

std::span<const OptionHelp> BankOptionHelp();

// Whether the command line makes a bank (false when its options were not set up).
bool MakesBank(const CLI::App& app);

// Sets options.bank from the parsed options. A name that is no C identifier, a title that gives
// no enumerator, names the bank would declare twice and a budget that is not a number of bytes in
// decimal digits throw CLI::ValidationError, naming them.
void AddBankSettings(const CLI::App& app, const BankArguments& arguments, CliOptions& options);

}  // namespace velbrin::cli
