#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "job/BankNameCheck.h"
#include "job/RunRequest.h"

namespace velbrin::cli {

// A bank's recordings as the command line names them: by their arguments, standard input's clip
// tagged by the title its outputs get.
std::vector<BankRecordingName> BankRecordingNames(
    const std::vector<std::filesystem::path>& wavPaths);

// Throws CLI::ValidationError for the refusal of a bank's names: about --bank when the bank's
// name will not do, about the WAVs when theirs will not.
[[noreturn]] void RefuseBankNames(const BankNameRefusal& refusal, const std::string& name,
                                  const std::vector<std::filesystem::path>& wavPaths);

// What the command line alone knows of a bank: its recordings' files and how many are coded at
// once.
void AddBankRecordings(BankSettings& bank, const CliOptions& options);

}  // namespace velbrin::cli
