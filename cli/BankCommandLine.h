#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/OptionHelp.h"
#include "job/BankNameCheck.h"
#include "job/RunRequest.h"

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

// The bank the parsed options ask for, nothing when they ask for none; its recordings named as
// the command line shows them.
std::optional<RequestedBank> RequestedBankOf(const CLI::App& app, const BankArguments& arguments,
                                             const std::vector<std::filesystem::path>& wavPaths);

// Throws CLI::ValidationError for the refusal of a bank's names: about --bank when the bank's
// name will not do, about the WAVs when theirs will not.
[[noreturn]] void RefuseBankNames(const BankNameRefusal& refusal, const std::string& name,
                                  const std::vector<std::filesystem::path>& wavPaths);

// What the command line alone knows of a bank: its recordings' files and how many are coded at
// once.
void AddBankRecordings(BankSettings& bank, const CliOptions& options);

}  // namespace velbrin::cli
