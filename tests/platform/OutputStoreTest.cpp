// The stores a run's files go to: what each keeps, what it refuses, alike on disk and in memory.
#include "platform/OutputStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/DiskOutputStore.h"
#include "platform/MemoryOutputStore.h"
#include "platform/TextEncoding.h"
#include "tests/support/TempDir.h"

namespace velbrin::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A store and what it holds under a file (nothing: an empty string for a file it never kept).
struct StoreCase {
  const char* label;
  // Reading may use the file up: the memory store's reader takes the bytes out, so a test reads
  // each file once and compares what it got.
  std::function<std::string(const fs::path&)> read;
  std::unique_ptr<OutputStore> store;
};

StoreCase Disk() {
  return {"disk",
          [](const fs::path& file) { return fs::exists(file) ? testing::ReadFile(file) : ""; },
          std::make_unique<DiskOutputStore>()};
}

StoreCase Memory() {
  auto store = std::make_unique<MemoryOutputStore>();
  // The reader borrows the store by raw pointer, as std::function needs a callable it can copy and
  // a unique_ptr is not one. Moving the owner below leaves the store at its address, so the
  // pointer holds for as long as the StoreCase keeps its store.
  auto read = [memory = store.get()](const fs::path& file) {
    const std::vector<std::uint8_t> bytes = memory->Take(file);
    return std::string(bytes.begin(), bytes.end());
  };
  return {"memory", read, std::move(store)};
}

// Pushed one by one because a StoreCase can only be moved, and an initializer list would have to
// copy it.
std::vector<StoreCase> BothStores() {
  std::vector<StoreCase> stores;
  stores.push_back(Disk());
  stores.push_back(Memory());
  return stores;
}

TEST(OutputStore, KeepsAFileUnderItsSpeltNameAndRefusesOneThatCannotBeSpelt) {
  for (StoreCase& c : BothStores()) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    const OutputTarget spelt = OutputTarget::Of(dir.path(), FileText::Gbk(Gbk("提示音")), ".m");
    // In GBK, 0x81 opens a two-byte character; here the name ends before the second byte, so it
    // has no spelling.
    const OutputTarget unspelt = OutputTarget::Of(dir.path(), FileText::Gbk("tone\x81"), ".m");

    EXPECT_EQ(c.store->Put(spelt, "earlier"), (WriteResult{dir / "提示音.m", true}));
    // The same target again: the later content replaces the earlier, and the result is no
    // different from a first write.
    EXPECT_EQ(c.store->Put(spelt, "plot"), (WriteResult{dir / "提示音.m", true}));
    const WriteResult refused = c.store->Put(unspelt, "plot");

    EXPECT_EQ(c.read(dir / "提示音.m"), "plot");
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.file, unspelt.file());
    EXPECT_EQ(refused.reason, std::make_error_code(std::errc::illegal_byte_sequence));
    EXPECT_EQ(c.read(unspelt.file()), "");
  }
}

TEST(OutputStore, KeepsASetTogetherAndNamesItsLastFile) {
  for (StoreCase& c : BothStores()) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    // The order matters: the result checked below carries the name of the last element, bank.c.
    std::vector<StoredFile> pair{{dir / "bank.h", "header"}, {dir / "bank.c", "source"}};

    EXPECT_EQ(c.store->PutTogether(std::move(pair)), (WriteResult{dir / "bank.c", true}));

    EXPECT_EQ(c.read(dir / "bank.h"), "header");
    EXPECT_EQ(c.read(dir / "bank.c"), "source");
  }
}

// A disk store is the safe write: a set it cannot complete leaves the earlier files as they were.
TEST(DiskOutputStore, LeavesTheEarlierSetWhenOneFileCannotBeWritten) {
  TempDir dir;
  testing::WriteFile(dir / "bank.h", std::string_view("earlier"));
  // The header could be written by itself; only the source fails, for want of its folder. The
  // header's new content must therefore not stay behind.
  std::vector<StoredFile> pair{{dir / "bank.h", "header"}, {dir / "missing" / "bank.c", "source"}};

  const WriteResult result = DiskOutputStore().PutTogether(std::move(pair));

  EXPECT_FALSE(result.written);
  EXPECT_EQ(result.file, dir / "missing" / "bank.c");
  EXPECT_EQ(result.reason, std::make_error_code(std::errc::no_such_file_or_directory));
  EXPECT_EQ(testing::ReadFile(dir / "bank.h"), "earlier");
  // Neither a temporary file nor the absent folder has been created on the way.
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"bank.h"});
}

TEST(MemoryOutputStore, GivesEachFileOnceAndTouchesNoFileSystem) {
  TempDir dir;
  MemoryOutputStore store;
  // The target lies in a real, empty folder, so a write to disk by mistake would show up in the
  // listing at the end.
  ASSERT_TRUE(store.Put(OutputTarget::Of(dir.path(), FileText::Utf8("tone"), ".out"), "RIFF"));

  EXPECT_EQ(store.Take(dir / "tone.out"), (std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}));
  // The first Take handed the bytes over. An empty result thus means taken already as well as
  // never kept.
  EXPECT_TRUE(store.Take(dir / "tone.out").empty());
  EXPECT_TRUE(dir.Files().empty());
}

}  // namespace
}  // namespace velbrin::platform
