#include "cli/BaseName.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/TextEncoding.h"

namespace velbrin::cli {
namespace {

TEST(CheckBaseNameTest, AcceptsPlainNames) {
  for (const char* name : {"tone", "hello_1", "a.b", "中文", "with space", "-dash"}) {
    EXPECT_EQ(CheckBaseName(name), "") << name;
  }
}

TEST(CheckBaseNameTest, RefusesWhatIsNotAPlainName) {
  struct Case {
    std::string name;
    std::string reason;  // a part of the message
  };
  const Case cases[] = {
      {"", "empty"},
      {"../evil", "not a path"},
      {"out/tone", "not a path"},
      {"/tone", "not a path"},
      {"out\\tone", "not a path"},
      {"..", "\"..\""},
      {"a..b", "\"..\""},
      {"tab\there", "control"},
      {"line\nbreak", "control"},
      {"del\x7f", "control"},
      {"\xff\xfe", "GBK"},  // not UTF-8 at all
      {"smile\xf0\x9f\x98\x80", "GBK"},
  };
  for (const Case& c : cases) {
    std::string reason = CheckBaseName(c.name);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << '"' << c.name << "\": " << reason;
  }
}

TEST(TitleBaseNameTest, IsTheGbkTitleOfTheFile) {
  struct Case {
    std::string path;
    std::string utf8Title;
  };
  const Case cases[] = {
      {"song.wav", "song"},
      {"clips/song.wav", "song"},
      {"clips/two.dots.wav", "two.dots"},
      {"noextension", "noextension"},
      {"片段/你好.wav", "你好"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleBaseName(c.path), platform::Utf8ToGbk(c.utf8Title)) << c.path;
  }
}

TEST(TitleBaseNameTest, IsNothingWithoutAGbkForm) {
  EXPECT_EQ(TitleBaseName("clips/smile\xf0\x9f\x98\x80.wav"), std::nullopt);
}

}  // namespace
}  // namespace velbrin::cli
