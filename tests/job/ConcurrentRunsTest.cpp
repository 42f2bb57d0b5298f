// Two conversions at once, in two threads, must each write exactly what they write alone: a run
// shares nothing with another; nor do a bank's clips coded at once. The sanitizer build for
// threads runs this too.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "job/MakeSoundBank.h"
#include "job/RunConversion.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {
namespace {

using Files = std::map<std::string, std::string>;
using Bytes = std::vector<std::uint8_t>;

Bytes Wave(std::size_t count, unsigned period, unsigned seed) {
  Bytes samples(count);
  unsigned noise = seed;
  for (std::size_t i = 0; i < count; ++i) {
    noise = noise * 1103515245u + 12345u;
    const int ramp = static_cast<int>(i % period) * 200 / static_cast<int>(period) - 100;
    samples[i] = static_cast<std::uint8_t>(128 + ramp + static_cast<int>(noise >> 16 & 7) - 4);
  }
  return samples;
}

struct Job {
  Bytes wav;
  RunSettings settings;
};

// Every output, different ratios, bases and lengths: nothing of one run resembles the other's.
Job MakeJob(RatioMode ratio, bool debug, const char* base, std::size_t count, unsigned seed) {
  Job job;
  job.wav = testing::PlainWav(Wave(count, 37 + seed, seed));
  job.settings.baseName = platform::FileText::Gbk(base);
  job.settings.ratio = ratio;
  job.settings.debug = debug;
  job.settings.outputs = OutputSet::All();
  job.settings.date = platform::HeaderDate{1204898700};  // comparable headers
  return job;
}

Files RunInto(const Job& job, const std::filesystem::path& folder) {
  RunSettings settings = job.settings;
  settings.outputFolder = folder;
  auto reader = [&job](std::span<std::uint8_t> samples, const std::filesystem::path&) {
    return ParseWavSamples(job.wav, samples);
  };
  testing::RecordingSink sink;
  RunOutcome outcome = RunConversion(settings, sink, reader);
  EXPECT_TRUE(outcome.AllWritten()) << sink.AllText();
  return testing::FileContents(folder);
}

TEST(ConcurrentRuns, EachWritesWhatItWritesAlone) {
  const std::vector<Job> jobs{MakeJob(RatioMode::FourBit, true, "first", 40000, 1),
                              MakeJob(RatioMode::TwoBit, false, "second", 12345, 2)};
  std::vector<Files> alone;
  for (const Job& job : jobs) {
    testing::TempDir folder;
    alone.push_back(RunInto(job, folder.path()));
  }

  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<testing::TempDir> folders(jobs.size());
    std::vector<Files> together(jobs.size());
    {
      std::vector<std::jthread> threads;
      for (std::size_t i = 0; i < jobs.size(); ++i) {
        threads.emplace_back([&, i] { together[i] = RunInto(jobs[i], folders[i].path()); });
      }
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      EXPECT_TRUE(together[i] == alone[i]) << "round " << round << ", run " << i;
    }
  }
}

// A bank's clips read, shaped and searched on several threads: the files of one at a time.
TEST(ConcurrentRuns, ABanksJobsMakeTheBankOfOneAtATime) {
  std::map<std::string, Bytes> wavs;
  for (unsigned i = 0; i < 5; ++i) {
    Bytes samples(200, 128);  // silence for --trim to drop
    const Bytes wave = Wave(1500 + 700 * i, 29 + i, i);
    samples.insert(samples.end(), wave.begin(), wave.end());
    wavs["clip" + std::to_string(i) + ".wav"] = testing::PlainWav(samples);
  }
  const SampleReader reader = [&wavs](std::span<std::uint8_t> samples,
                                      const std::filesystem::path& path) {
    return ParseWavSamples(wavs.at(path.filename().string()), samples);
  };
  std::vector<Files> banks;
  for (const unsigned jobs : {1U, 3U, 8U}) {
    testing::TempDir folder;
    BankSettings settings;
    settings.name = "sounds";
    for (const auto& [name, wav] : wavs) {
      settings.wavPaths.push_back(folder / name);
    }
    settings.outputFolder = folder.path();
    settings.encoder = Encoder::Optimal;
    settings.shaping = {true, true};
    settings.jobs = jobs;
    testing::RecordingSink sink;
    const BankOutcome outcome = MakeSoundBank(settings, sink, reader);
    EXPECT_EQ(outcome.status, BankStatus::Completed) << sink.AllText();
    EXPECT_EQ(outcome.clips.front().shaping.leadingTrimmed, 200 - kLeadInSamples);
    banks.push_back(testing::FileContents(folder.path()));
  }
  EXPECT_TRUE(banks[1] == banks[0]);
  EXPECT_TRUE(banks[2] == banks[0]);
}

}  // namespace
}  // namespace velbrin
