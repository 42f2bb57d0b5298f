#include "platform/OutputFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"

namespace velbrin::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RecordingSink;
using testing::TempDir;

constexpr std::string_view kLine = "创建文件失败!\n";

TEST(WriteOutputFile, CreatesTheFileWithTheUsualPermissions) {
  TempDir dir;
  RecordingSink sink;
  mode_t oldMask = ::umask(022);

  bool written = WriteOutputFile(dir / "tone.h", "content", kLine, sink);

  ::umask(oldMask);
  ASSERT_TRUE(written);
  EXPECT_EQ(ReadFile(dir / "tone.h"), "content");
  EXPECT_EQ(fs::status(dir / "tone.h").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"tone.h"});
  EXPECT_TRUE(sink.failures.empty());
}

TEST(WriteOutputFile, AReplacedFileKeepsItsPermissions) {
  TempDir dir;
  RecordingSink sink;
  testing::WriteFile(dir / "tone.h", "earlier");
  fs::permissions(dir / "tone.h", fs::perms::owner_read | fs::perms::owner_write);

  ASSERT_TRUE(WriteOutputFile(dir / "tone.h", "content", kLine, sink));

  EXPECT_EQ(ReadFile(dir / "tone.h"), "content");
  EXPECT_EQ(fs::status(dir / "tone.h").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(WriteOutputFile, ReplacesAnEarlierFileWhole) {
  TempDir dir;
  RecordingSink sink;
  testing::WriteFile(dir / "tone.h", std::string(1000, 'x'));

  ASSERT_TRUE(WriteOutputFile(dir / "tone.h", "new", kLine, sink));
  ASSERT_TRUE(WriteOutputFile(dir / "empty.h", "", kLine, sink));

  EXPECT_EQ(ReadFile(dir / "tone.h"), "new");
  EXPECT_EQ(ReadFile(dir / "empty.h"), "");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"empty.h", "tone.h"}));
}

// Every failure reports the writer's line and the file, leaves no temporary file, and keeps what
// was there.
void ExpectReportedAndNothingChanged(const RecordingSink& sink, const fs::path& target,
                                     const TempDir& dir, const std::vector<std::string>& before) {
  ASSERT_EQ(sink.failures.size(), 1u);
  EXPECT_EQ(sink.failures[0].file, target);
  EXPECT_EQ(sink.failures[0].consoleLine, kLine);
  EXPECT_FALSE(sink.failures[0].reason.empty());
  EXPECT_EQ(dir.Files(), before);
}

TEST(WriteOutputFile, ReportsAFolderThatIsMissingOrStandsInTheWay) {
  TempDir dir;
  fs::create_directory(dir / "tone.h");
  for (const fs::path& target : {dir / "missing" / "tone.h", dir / "tone.h"}) {
    RecordingSink sink;
    EXPECT_FALSE(WriteOutputFile(target, "content", kLine, sink)) << target;
    ExpectReportedAndNothingChanged(sink, target, dir, {"tone.h"});
  }
  EXPECT_TRUE(fs::is_directory(dir / "tone.h"));
}

TEST(WriteOutputFile, ReportsAFolderThatCannotBeWritten) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes into read-only folders";
  }
  TempDir dir;
  testing::WriteFile(dir / "tone.h", "old");
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  RecordingSink sink;

  EXPECT_FALSE(WriteOutputFile(dir / "tone.h", "content", kLine, sink));

  fs::permissions(dir.path(), fs::perms::owner_all);
  ExpectReportedAndNothingChanged(sink, dir / "tone.h", dir, {"tone.h"});
  EXPECT_EQ(ReadFile(dir / "tone.h"), "old");
}

// A disk that fills up half-way: the write fails after part of the content. Run in a child, so
// that the file-size limit does not reach the rest of the suite; works as root too.
TEST(WriteOutputFile, KeepsTheEarlierFileWhenAWriteFailsHalfWay) {
  TempDir dir;
  testing::WriteFile(dir / "tone.h", "old");
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    RecordingSink sink;
    bool written = WriteOutputFile(dir / "tone.h", std::string(5000, 'x'), kLine, sink);
    bool reported = sink.failures.size() == 1 && sink.failures[0].consoleLine == kLine;
    ::_exit(!written && reported ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported";
  EXPECT_EQ(ReadFile(dir / "tone.h"), "old");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"tone.h"});
}

TEST(OutputPath, SpellsTheGbkStemAsTheFileSystemDoes) {
  EXPECT_EQ(OutputPath("out", Gbk("提示音"), ".h"), fs::path("out") / "提示音.h");
  EXPECT_EQ(OutputPath("", "", ".out"), fs::path(".out"));
  EXPECT_FALSE(OutputPath("out", "tone\x81", ".h"));
}

TEST(WriteNamedOutput, WritesUnderTheSpeltNameOrReportsOne) {
  TempDir dir;
  RecordingSink sink;

  EXPECT_TRUE(WriteNamedOutput(dir.path(), Gbk("提示音"), ".m", "plot", kLine, sink));
  EXPECT_FALSE(WriteNamedOutput(dir.path(), "tone\x81", ".m", "plot", kLine, sink));

  EXPECT_EQ(ReadFile(dir / "提示音.m"), "plot");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"提示音.m"});
  ASSERT_EQ(sink.failures.size(), 1u);
  EXPECT_EQ(sink.failures[0].consoleLine, kLine);
}

}  // namespace
}  // namespace velbrin::platform
