// The page keeps a run's files in memory where the command line puts them on disk: the same files,
// the same bytes, the same outcome.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "job/MakeSoundBank.h"
#include "job/RunConversion.h"
#include "platform/MemoryOutputStore.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The values run from 53 to 202 and never wrap: i * 7 % 150 lies in 0 to 149, so sample 0 is 128 +
// 0 - 75 = 53, and sample 22, where 154 % 150 is 4, is 57. The pattern repeats after 150 samples.
Bytes Wave(std::size_t count) {
  Bytes samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<std::uint8_t>(128 + static_cast<int>(i * 7 % 150) - 75);
  }
  return samples;
}

// Every written output's bytes from the memory store against its file on disk.
void ExpectTheDisksBytes(std::span<const OutputResult> onDisk, std::span<const OutputResult> kept,
                         platform::MemoryOutputStore& memory) {
  // A failed ASSERT leaves this helper, not the test that called it. It comes before the loop
  // because onDisk is indexed by kept's positions.
  ASSERT_EQ(kept.size(), onDisk.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i], onDisk[i]);
    ASSERT_TRUE(onDisk[i].written) << onDisk[i].file;
    const Bytes bytes = memory.Take(kept[i].file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), testing::ReadFile(onDisk[i].file))
        << onDisk[i].file;
  }
}

TEST(MemoryStoreRun, KeepsEveryOutputAsTheDiskGetsIt) {
  const Bytes wav = testing::PlainWav(Wave(3001));
  // The reader ignores the path and parses the bytes held in wav, so tone.wav need not exist in
  // the folder.
  const SampleReader reader = [&wav](std::span<std::uint8_t> samples,
                                     const std::filesystem::path&) {
    return ParseWavSamples(wav, samples);
  };
  for (const RatioMode ratio : {RatioMode::FourBit, RatioMode::TwoBit}) {
    testing::TempDir folder;
    RunSettings settings;
    settings.wavPath = folder / "tone.wav";
    settings.baseName = platform::FileText::Gbk("tone");
    settings.outputFolder = folder.path();
    settings.ratio = ratio;
    settings.filter = PostFilterChoice::Auto;
    settings.outputs = OutputSet::All();
    settings.date = platform::HeaderDate{1204898700};
    testing::RecordingSink sink;
    const RunOutcome onDisk = RunConversion(settings, sink, reader);
    platform::MemoryOutputStore memory;

    // Both runs take the same settings, folder included, so their results can be compared entry by
    // entry, and the first run's files are still on disk to be read back.
    const RunOutcome kept = RunConversion(settings, sink, reader, memory);

    EXPECT_EQ(kept.message, onDisk.message);
    ExpectTheDisksBytes(onDisk.outputs, kept.outputs, memory);
  }
}

TEST(MemoryStoreRun, KeepsABanksPairAsTheDiskGetsIt) {
  const Bytes first = testing::PlainWav(Wave(1200));
  const Bytes second = testing::PlainWav(Wave(700));
  const SampleReader reader = [&](std::span<std::uint8_t> samples,
                                  const std::filesystem::path& path) {
    // Chosen by file name, so the recordings stay apart in whatever order the bank asks for them;
    // a path other than hello.wav gets the second.
    return ParseWavSamples(path.filename() == "hello.wav" ? first : second, samples);
  };
  testing::TempDir folder;
  BankSettings settings;
  settings.name = "sounds";
  settings.wavPaths = {folder / "hello.wav", folder / "bye.wav"};
  settings.outputFolder = folder.path();
  testing::RecordingSink sink;
  const BankOutcome onDisk = MakeSoundBank(settings, sink, reader);
  platform::MemoryOutputStore memory;

  const BankOutcome kept = MakeSoundBank(settings, sink, reader, memory);

  // Only the memory run's status is asserted here; the disk run is held to its written flags in
  // the helper. Both runs report to the one sink.
  ASSERT_EQ(kept.status, BankStatus::Completed) << sink.AllText();
  ExpectTheDisksBytes(onDisk.outputs, kept.outputs, memory);
}

}  // namespace
}  // namespace velbrin
