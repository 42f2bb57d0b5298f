#include "cli/CliMessageSink.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ComposeMessage.h"
#include "platform/TextEncoding.h"
#include "tests/support/StreamContents.h"

namespace velbrin::cli {
namespace {

using platform::MessageText;

using platform::MessageKind;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// A sink writing into a temporary file, and what it wrote.
class CliMessageSinkTest : public ::testing::Test {
 protected:
  void SetUp() override { std::setlocale(LC_ALL, "C.UTF-8"); }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }

  std::string Written() { return testing::StreamContents(file_.get()); }

  std::unique_ptr<std::FILE, FileCloser> file_{std::tmpfile()};
  CliMessageSink sink_{file_.get()};
};

// Each line names the input at hand, the next one's once it is set.
TEST_F(CliMessageSinkTest, MessagesNameTheInput) {
  sink_.SetInput("clips/song.wav");
  sink_.ShowMessage(MessageKind::Error, MessageText("打开文件失败!"));
  sink_.ShowMessage(MessageKind::Warning, MessageText("警告: 采样率不是 8000\n"));
  sink_.SetInput("clips/./take2.wav");
  sink_.ShowMessage(MessageKind::Warning, MessageText("skipped"));
  EXPECT_EQ(Written(),
            "velbrin-cli: clips/song.wav: 打开文件失败!\n"
            "velbrin-cli: clips/song.wav: 警告: 采样率不是 8000\n"
            "velbrin-cli: clips/take2.wav: skipped\n");
}

TEST_F(CliMessageSinkTest, WithoutAnInputOnlyTheProgramIsNamed) {
  sink_.ShowMessage(MessageKind::Error, MessageText("bad"));
  EXPECT_EQ(Written(), "velbrin-cli: bad\n");
}

TEST_F(CliMessageSinkTest, TheCompletionMessageIsDropped) {
  sink_.SetInput("song.wav");
  sink_.ShowMessage(MessageKind::Completion, MessageText("编码完成!"));
  EXPECT_EQ(Written(), "");
}

TEST_F(CliMessageSinkTest, WriteFailuresNameTheOutputAndTheReason) {
  sink_.SetInput("song.wav");
  sink_.ReportWriteFailure({"out/./adpcm_song.h", MessageText("创建文件失败!\n"),
                            std::make_error_code(std::errc::permission_denied)});
  sink_.ReportWriteFailure({"song.out", MessageText("wrong"), {}});
  EXPECT_EQ(Written(),
            "velbrin-cli: out/adpcm_song.h: 创建文件失败! (Permission denied)\n"
            "velbrin-cli: song.out: wrong\n");
}

TEST_F(CliMessageSinkTest, ALocaleWithoutChineseGetsPlaceholders) {
  std::setlocale(LC_ALL, "C");
  sink_.SetInput("song.wav");
  sink_.ShowMessage(MessageKind::Error, MessageText("打开文件失败!"));
  EXPECT_EQ(Written(), "velbrin-cli: song.wav: " + std::string(6, '?') + "!\n");
}

}  // namespace
}  // namespace velbrin::cli
