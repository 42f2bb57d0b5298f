#include "platform/ConsoleMessageSink.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ComposeMessage.h"
#include "platform/TextEncoding.h"
#include "tests/support/StreamContents.h"

namespace velbrin::platform {
namespace {

using testing::StreamContents;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

class ConsoleMessageSinkTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(std::setlocale(LC_ALL, "C.UTF-8")); }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }

  File messages_{std::tmpfile()};
  File console_{std::tmpfile()};
  ConsoleMessageSink sink_{messages_.get(), console_.get()};
};

// Each message ends its line once, whether or not its text does.
TEST_F(ConsoleMessageSinkTest, MessagesGoToTheirStreamOneLineEach) {
  sink_.ShowMessage(MessageKind::Error, MessageText("打开文件失败!"));
  sink_.ShowMessage(MessageKind::Completion, MessageText("编码完成!\n"));

  EXPECT_EQ(StreamContents(messages_.get()), "打开文件失败!\n编码完成!\n");
  EXPECT_EQ(StreamContents(console_.get()), "");
}

// The writers' lines are printed as they are, each on a line of its own: "wrong" gets the line end
// it lacks.
TEST_F(ConsoleMessageSinkTest, WriteFailuresPrintTheWritersLineOnALineOfItsOwn) {
  sink_.ReportWriteFailure(
      {"tone.out", MessageText("wrong"), std::make_error_code(std::errc::no_space_on_device)});
  sink_.ReportWriteFailure({"tone.h", MessageText("创建文件失败!\n"),
                            std::make_error_code(std::errc::permission_denied)});

  EXPECT_EQ(StreamContents(console_.get()), "wrong\n创建文件失败!\n");
  EXPECT_EQ(StreamContents(messages_.get()), "");
}

}  // namespace
}  // namespace velbrin::platform
