#include "platform/ReadFileBytes.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

namespace velbrin::platform {
namespace {

using velbrin::testing::TempDir;

std::string Text(const std::optional<FileBytes>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(nothing)";
}

std::string Text(const FileRead& read) {
  return read.tooLarge ? "(too large)" : Text(read.bytes);
}

// Bytes that differ from position to position, so that a block read twice or skipped shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>(i * 7 + i / 251);
  }
  return bytes;
}

constexpr std::size_t kTooLarge = SIZE_MAX;

TEST(ReadFileBytesTest, ReadsTheWholeFileOrSaysItIsTooLarge) {
  TempDir dir;
  struct Case {
    std::size_t size;
    std::size_t limit;
    std::size_t expected;  // kTooLarge: nothing but that
  };
  const Case cases[] = {
      {0, 100, 0},
      {1, 100, 1},
      {100, 100, 100},
      {101, 100, kTooLarge},
      {300000, 100, kTooLarge},
      {300000, 1 << 20, 300000},
      // Buffers from a megabyte on are placed differently (on huge pages).
      {3 << 20, 4 << 20, 3 << 20},
      {3 << 20, 3 << 19, kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
    const std::string content = Pattern(c.size);
    testing::WriteFile(dir / "file", content);
    EXPECT_EQ(Text(ReadFileBytes(dir / "file", c.limit)),
              c.expected == kTooLarge ? "(too large)" : content.substr(0, c.expected));
  }
}

// A pipe has no size to go by: the room grows as the bytes come, past the size where the buffer
// moves to huge pages.
TEST(ReadFileBytesTest, ReadsAPipeToItsEnd) {
  TempDir dir;
  const std::filesystem::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string content = Pattern(3 << 20);
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    out << content;
  });
  std::optional<FileBytes> bytes = ReadFileBytes(fifo, 4 << 20).bytes;
  writer.join();
  EXPECT_EQ(Text(bytes), content);
}

// Nothing but the reason: the system's error, for the message that names the file.
TEST(ReadFileBytesTest, NothingButTheReasonForWhatCannotBeRead) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  testing::WriteFile(dir / "locked", "secret");
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::none);
  struct Case {
    std::filesystem::path path;
    int error;
  };
  std::vector<Case> cases{{dir / "missing", ENOENT}, {dir / "folder", EISDIR}, {"", ENOENT}};
  if (::geteuid() != 0) {  // root reads any file
    cases.push_back({dir / "locked", EACCES});
  }
  for (const Case& c : cases) {
    const FileRead read = ReadFileBytes(c.path, 100);
    EXPECT_EQ(read.bytes, std::nullopt) << c.path;
    EXPECT_EQ(read.error, c.error) << c.path;
  }
}

// A pipe tells no size: it is read in blocks to its end, and no further than one byte past the
// limit however much the writer still has, so that /dev/zero or an endless pipe is refused early.
TEST(ReadDescriptorBytesTest, ReadsAPipeToItsEndOrOneBytePastTheLimit) {
  struct Case {
    std::size_t written;
    std::size_t limit;
    std::size_t expected;
  };
  // Past the first block, and past the largest, the blocks must join in their order.
  const Case cases[] = {{0, 10, 0},
                        {100000, 200000, 100000},
                        {200000, 200000, 200000},
                        {9 << 20, 10 << 20, 9 << 20},
                        {300000, 200000, kTooLarge}};
  std::signal(SIGPIPE, SIG_IGN);  // the writer of the last case meets a closed pipe
  for (const Case& c : cases) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string bytes = Pattern(c.written);
    std::thread writer([&] {
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t wrote = ::write(ends[1], bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
          break;  // the reader stopped at the limit and closed its end
        }
        done += static_cast<std::size_t>(wrote);
      }
      ::close(ends[1]);
    });
    const FileRead read = ReadDescriptorBytes(ends[0], c.limit);
    ::close(ends[0]);
    writer.join();
    EXPECT_EQ(Text(read), c.expected == kTooLarge ? "(too large)" : bytes.substr(0, c.expected))
        << c.written << " bytes, limit " << c.limit;
  }
}

TEST(ReadDescriptorBytesTest, ADeviceIsReadInBlocksNotByItsStatSize) {
  const int zero = ::open("/dev/zero", O_RDONLY);
  ASSERT_GE(zero, 0);
  const FileRead read = ReadDescriptorBytes(zero, 100000);
  ::close(zero);
  EXPECT_TRUE(read.tooLarge);
  EXPECT_EQ(read.bytes, std::nullopt);
}

}  // namespace
}  // namespace velbrin::platform
