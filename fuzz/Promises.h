#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "codec/SampleBuffer.h"
#include "job/Outputs.h"
#include "job/RunOutcome.h"
#include "tests/support/TempDir.h"
#include "wav/WavReadResult.h"

namespace velbrin::fuzz {

// What the reader promises for any bytes at all, or a description of the first promise broken
// (empty when all hold). A file needs at least a RIFF header, a 16-byte format chunk and a data
// header before its first sample, and every sample must be a byte of the file, in file order.
inline std::string BrokenReadPromise(const WavReadResult& result,
                                     std::span<const std::uint8_t> file,
                                     const SampleBuffer& samples) {
  constexpr std::size_t kSmallestHeader = 12 + 8 + 16 + 8;
  if (!result.ok()) {
    if (result.message.empty()) {
      return "an error without a message";
    }
    return result.sampleCount == 0 ? "" : "an error with a sample count";
  }
  if (result.sampleCount > kSampleBufferSize) {
    return "more samples than the buffer holds";
  }
  if (result.sampleCount == 0) {
    return "";
  }
  if (result.sampleCount + kSmallestHeader > file.size()) {
    return "more samples than the file has bytes";
  }
  auto read = std::span(samples).first(result.sampleCount);
  auto found = std::search(file.begin() + kSmallestHeader, file.end(),
                           std::boyer_moore_horspool_searcher(read.begin(), read.end()));
  return found == file.end() ? "samples that are not the file's bytes" : "";
}

// What a conversion into the empty `folder` with every output ticked and base name `base`
// promises: a completed run writes the nine outputs and nothing else, the listening copy 44 bytes
// plus one per sample; a rejected run writes nothing at all. A stray file would be a temporary
// file that some writer left behind.
inline std::string BrokenRunPromise(const RunOutcome& outcome, const std::filesystem::path& folder,
                                    const std::string& base) {
  constexpr std::size_t kListeningCopyHeader = 44;
  std::set<std::string> expected;
  if (outcome.status == RunStatus::Completed) {
    for (const OutputRow& row : kOutputs) {
      expected.insert(std::string(row.prefix) + base + std::string(row.extension));
    }
    if (outcome.outputs.size() != expected.size() || !outcome.AllWritten()) {
      return "a completed run that did not write every output";
    }
    if (outcome.sampleCount > kSampleBufferSize) {
      return "more samples than the buffer holds";
    }
    std::error_code error;
    const OutputRow& copy = RowOf(Output::ListeningCopy);
    auto size = std::filesystem::file_size(folder / (base + std::string(copy.extension)), error);
    if (error || size != kListeningCopyHeader + outcome.sampleCount) {
      return "a listening copy of the wrong size";
    }
  } else if (!outcome.outputs.empty() || outcome.message.empty()) {
    return "a rejected run that lists outputs or says nothing";
  }
  const std::vector<std::string> found = testing::FilesIn(folder);  // sorted, as the set is
  if (!std::equal(found.begin(), found.end(), expected.begin(), expected.end())) {
    return "the output folder holds " + std::to_string(found.size()) + " files, not " +
           std::to_string(expected.size());
  }
  return "";
}

}  // namespace velbrin::fuzz
