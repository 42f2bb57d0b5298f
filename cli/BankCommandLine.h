#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

#include "cli/CliOptions.h"

namespace velbrin::cli {

// The bank's options as typed.
struct BankArguments {
  std::string name;
  std::uint64_t flashBudget = 0;
  std::uint64_t flashSize = 0;
  bool far = false;
};

// --bank, --flash-budget, --flash-size and --far, with the options they exclude.
void AddBankOptions(CLI::App& app, BankArguments& arguments);

// Whether the command line makes a bank.
bool MakesBank(const CLI::App& app);

// Sets options.bank from the parsed options. A name that is no C identifier, a title that gives
// no enumerator and names the bank would declare twice throw CLI::ValidationError, naming them.
void AddBankSettings(const CLI::App& app, const BankArguments& arguments, CliOptions& options);

}  // namespace velbrin::cli
