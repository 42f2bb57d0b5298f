#include "platform/OutputFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/ComposeMessage.h"
#include "platform/MessageSink.h"
#include "platform/OutputTarget.h"
#include "platform/TextEncoding.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"

namespace velbrin::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RecordingSink;
using testing::TempDir;

const Message kLine = MessageText("创建文件失败!\n");

// Both ways to the target must behave alike; the unnamed one is what runs where the system has
// it, the named one where it has not.
class WritingOutputFile : public ::testing::TestWithParam<TemporaryFile> {};

std::string WayName(const ::testing::TestParamInfo<TemporaryFile>& way) {
  return way.param == TemporaryFile::Unnamed ? "Unnamed" : "Named";
}

INSTANTIATE_TEST_SUITE_P(BothWays, WritingOutputFile,
                         ::testing::Values(TemporaryFile::Unnamed, TemporaryFile::Named), WayName);

TEST_P(WritingOutputFile, CreatesTheFileWithTheUsualPermissions) {
  TempDir dir;
  mode_t oldMask = ::umask(022);

  const WriteResult written = WriteOutputFile(dir / "tone.h", "content", GetParam());

  ::umask(oldMask);
  ASSERT_TRUE(written);
  EXPECT_EQ(ReadFile(dir / "tone.h"), "content");
  EXPECT_EQ(fs::status(dir / "tone.h").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"tone.h"});
  EXPECT_EQ(written, (WriteResult{dir / "tone.h", true}));
}

TEST_P(WritingOutputFile, AReplacedFileKeepsItsPermissions) {
  TempDir dir;
  testing::WriteFile(dir / "tone.h", "earlier");
  fs::permissions(dir / "tone.h", fs::perms::owner_read | fs::perms::owner_write);

  ASSERT_TRUE(WriteOutputFile(dir / "tone.h", "content", GetParam()));

  EXPECT_EQ(ReadFile(dir / "tone.h"), "content");
  EXPECT_EQ(fs::status(dir / "tone.h").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// A replaced file passes on its permissions but never the set-user and set-group bits; a replaced
// symbolic link passes on nothing of the file it pointed to, which stays as it was.
TEST_P(WritingOutputFile, NoSetIdBitAndNoLinkedFilesModeCarriesOver) {
  TempDir dir;
  const mode_t oldMask = ::umask(022);
  testing::WriteFile(dir / "tone.h", "earlier");
  testing::WriteFile(dir / "program", "a program");
  ASSERT_EQ(::chmod((dir / "tone.h").c_str(), 06750), 0);
  ASSERT_EQ(::chmod((dir / "program").c_str(), 06755), 0);
  fs::create_symlink("program", dir / "tone.c");

  const bool written = WriteOutputFile(dir / "tone.h", "content", GetParam()) &&
                       WriteOutputFile(dir / "tone.c", "content", GetParam());

  ::umask(oldMask);
  ASSERT_TRUE(written);
  struct stat header {};
  struct stat source {};
  struct stat linked {};
  ASSERT_EQ(::lstat((dir / "tone.h").c_str(), &header), 0);
  ASSERT_EQ(::lstat((dir / "tone.c").c_str(), &source), 0);
  ASSERT_EQ(::stat((dir / "program").c_str(), &linked), 0);
  EXPECT_EQ(header.st_mode & 07777, 0750u);
  EXPECT_TRUE(S_ISREG(source.st_mode));
  EXPECT_EQ(source.st_mode & 07777, 0644u);
  EXPECT_EQ(linked.st_mode & 07777, 06755u);
  EXPECT_EQ(ReadFile(dir / "program"), "a program");
}

TEST_P(WritingOutputFile, ReplacesAnEarlierFileWhole) {
  TempDir dir;
  testing::WriteFile(dir / "tone.h", std::string(1000, 'x'));

  ASSERT_TRUE(WriteOutputFile(dir / "tone.h", "new", GetParam()));
  ASSERT_TRUE(WriteOutputFile(dir / "empty.h", "", GetParam()));

  EXPECT_EQ(ReadFile(dir / "tone.h"), "new");
  EXPECT_EQ(ReadFile(dir / "empty.h"), "");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"empty.h", "tone.h"}));
}

// An output that is a link, to a file or to nothing, becomes a file of its own; what a link
// pointed to stays as it was.
TEST_P(WritingOutputFile, ReplacesALinkByAFileAndLeavesItsTargetAlone) {
  TempDir dir;
  testing::WriteFile(dir / "kept.h", "the link's target");
  fs::create_symlink("kept.h", dir / "tone.h");
  fs::create_symlink("missing.h", dir / "dangling.h");

  ASSERT_TRUE(WriteOutputFile(dir / "tone.h", "new", GetParam()));
  ASSERT_TRUE(WriteOutputFile(dir / "dangling.h", "new", GetParam()));

  for (const char* name : {"tone.h", "dangling.h"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / name))) << name;
    EXPECT_EQ(ReadFile(dir / name), "new") << name;
  }
  EXPECT_EQ(ReadFile(dir / "kept.h"), "the link's target");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"dangling.h", "kept.h", "tone.h"}));
}

// Every failure names the file and why, leaves no temporary file, and keeps what was there.
void ExpectFailedAndNothingChanged(const WriteResult& result, const fs::path& target,
                                   const TempDir& dir, const std::vector<std::string>& before) {
  EXPECT_FALSE(result.written);
  EXPECT_EQ(result.file, target);
  EXPECT_TRUE(result.reason);
  EXPECT_EQ(dir.Files(), before);
}

TEST_P(WritingOutputFile, ReportsAFolderThatIsMissingOrStandsInTheWay) {
  TempDir dir;
  fs::create_directory(dir / "tone.h");
  for (const fs::path& target : {dir / "missing" / "tone.h", dir / "tone.h"}) {
    ExpectFailedAndNothingChanged(WriteOutputFile(target, "content", GetParam()), target, dir,
                                  {"tone.h"});
  }
  EXPECT_TRUE(fs::is_directory(dir / "tone.h"));
}

TEST_P(WritingOutputFile, ReportsAFolderThatCannotBeWritten) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes into read-only folders";
  }
  TempDir dir;
  testing::WriteFile(dir / "tone.h", "old");
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);

  const WriteResult result = WriteOutputFile(dir / "tone.h", "content", GetParam());

  fs::permissions(dir.path(), fs::perms::owner_all);
  ExpectFailedAndNothingChanged(result, dir / "tone.h", dir, {"tone.h"});
  EXPECT_EQ(ReadFile(dir / "tone.h"), "old");
}

// A disk that fills up half-way: the write fails after part of the content. Run in a child, so
// that the file-size limit does not reach the rest of the suite; works as root too.
TEST_P(WritingOutputFile, KeepsTheEarlierFileWhenAWriteFailsHalfWay) {
  TempDir dir;
  testing::WriteFile(dir / "tone.h", "old");
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const WriteResult result = WriteOutputFile(dir / "tone.h", std::string(5000, 'x'), GetParam());
    ::_exit(!result && result.file == dir / "tone.h" && result.reason ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported";
  EXPECT_EQ(ReadFile(dir / "tone.h"), "old");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"tone.h"});
}

// The umask belongs to the whole process: reading it by setting it would let another thread's
// file be created without it. Files written from several threads at once all get it.
TEST_P(WritingOutputFile, FilesWrittenFromSeveralThreadsGetTheUsualPermissions) {
  TempDir dir;
  mode_t oldMask = ::umask(022);
  constexpr int kThreads = 8;
  constexpr int kFilesEach = 40;
  {
    std::vector<std::thread> threads;  // not std::jthread, which macOS's libc++ may lack
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&dir, t, way = GetParam()] {
        for (int i = 0; i < kFilesEach; ++i) {
          const std::string name = std::to_string(t) + "_" + std::to_string(i) + ".h";
          EXPECT_TRUE(WriteOutputFile(dir / name, "content", way));
        }
      });
    }
    for (std::thread& thread : threads) {
      thread.join();
    }
  }
  const mode_t maskAfter = ::umask(oldMask);

  EXPECT_EQ(maskAfter, 022);
  EXPECT_EQ(dir.Files().size(), std::size_t{kThreads * kFilesEach});
  for (const std::string& name : dir.Files()) {
    EXPECT_EQ(fs::status(dir / name).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read)
        << name;
  }
}

// The folder's files by name with their contents, a folder in it as "".
std::map<std::string, std::string> Contents(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : dir.Files()) {
    files[name] = fs::is_directory(dir / name) ? "" : ReadFile(dir / name);
  }
  return files;
}

// A header and its source replaced together: whatever fails, the folder holds the earlier pair
// (or nothing of the new one), never a new half beside an old one, and no temporary.
TEST(WriteOutputFiles, ReplacesThePairOrLeavesItAsItWas) {
  struct Case {
    const char* reason;
    std::map<std::string, std::string> before;  // a "" file is a folder standing in the way
    bool fileSizeLimit;                         // the source is larger than a file may be
    std::map<std::string, std::string> after;   // on failure: the same as before
    const char* failed;                         // the target reported, if any
  };
  const std::string source(5000, 'c');
  const Case cases[] = {
      {"both new", {}, false, {{"s.c", source}, {"s.h", "header"}}, nullptr},
      {"both replaced",
       {{"s.c", "old source"}, {"s.h", "old header"}},
       false,
       {{"s.c", source}, {"s.h", "header"}},
       nullptr},
      {"the source cannot be written",
       {{"s.c", "old source"}, {"s.h", "old header"}},
       true,
       {{"s.c", "old source"}, {"s.h", "old header"}},
       "s.c"},
      {"the source cannot be written, none there before", {}, true, {}, "s.c"},
      {"the header was put in place, then the source's name is a folder",
       {{"s.c", ""}, {"s.h", "old header"}},
       false,
       {{"s.c", ""}, {"s.h", "old header"}},
       "s.c"},
      {"the new header was put in place, then the source's name is a folder",
       {{"s.c", ""}},
       false,
       {{"s.c", ""}},
       "s.c"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const auto& [name, content] : c.before) {
      content.empty() ? void(fs::create_directory(dir / name))
                      : testing::WriteFile(dir / name, content);
    }
    const std::array<OutputFileContent, 2> files{{{dir / "s.h", "header"}, {dir / "s.c", source}}};
    // In a child, so that the file-size limit does not reach the rest of the suite.
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      if (c.fileSizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      const WriteResult result = WriteOutputFiles(files);
      const bool reported =
          c.failed ? !result && result.file == dir / c.failed && result.reason : result.written;
      ::_exit(reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.reason << ": not as reported";
    EXPECT_EQ(Contents(dir), c.after) << c.reason;
  }
}

TEST(OutputTarget, SpellsTheStemAsTheFileSystemDoes) {
  for (const FileText& stem : {FileText::Gbk(Gbk("提示音")), FileText::Utf8("提示音")}) {
    const OutputTarget target = OutputTarget::Of("out", stem, ".h");
    EXPECT_TRUE(target.spelt());
    EXPECT_EQ(target.file(), fs::path("out") / "提示音.h");
  }
  EXPECT_EQ(OutputTarget::Of("", FileText::Gbk(""), ".out").file(), fs::path(".out"));
  EXPECT_FALSE(OutputTarget::Of("out", FileText::Gbk("tone\x81"), ".h").spelt());
  EXPECT_FALSE(OutputTarget::Of("out", FileText::Utf8("tone\xff"), ".h").spelt());
}

// The reason is the failed write's own: what the program does between the failure and the report
// (another system call that fails, a log line) cannot change it.
TEST(ReportIfFailed, ReportsTheWritersLineWithTheReasonOfTheFailedWrite) {
  TempDir dir;
  RecordingSink sink;
  const WriteResult failed = WriteOutputFile(dir / "missing" / "tone.h", "content");
  ASSERT_FALSE(failed);
  EXPECT_EQ(::access((dir / "tone.h").c_str(), F_OK), -1);  // errno is now another call's
  errno = EACCES;

  EXPECT_EQ(ReportIfFailed(failed, kLine, sink), failed);
  EXPECT_EQ(ReportIfFailed(WriteOutputFile(dir / "tone.h", "content"), kLine, sink).written, true);

  ASSERT_EQ(sink.failures.size(), 1u);
  EXPECT_EQ(sink.failures[0].file, dir / "missing" / "tone.h");
  EXPECT_EQ(sink.failures[0].consoleLine, kLine);
  EXPECT_EQ(sink.failures[0].reason, std::make_error_code(std::errc::no_such_file_or_directory));
}

}  // namespace
}  // namespace velbrin::platform
