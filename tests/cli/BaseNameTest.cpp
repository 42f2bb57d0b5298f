#include "cli/BaseName.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/TextEncoding.h"

namespace velbrin::cli {
namespace {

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
    EXPECT_EQ(TitleBaseName(c.path), platform::FileText::Gbk(*platform::Utf8ToGbk(c.utf8Title)))
        << c.path;
  }
}

TEST(TitleBaseNameTest, IsNothingWithoutAGbkForm) {
  EXPECT_EQ(TitleBaseName("clips/smile\xf0\x9f\x98\x80.wav"), std::nullopt);
}

// A title is refused like --name when a control character would break the headers' #define
// lines and the summary's line.
TEST(TitleBaseNameTest, RefusesATitleWithAControlCharacter) {
  for (const char* path : {"a\nb.wav", "clips/tab\there.wav", "bell\a.wav", "del\x7f.wav",
                           "next\xc2\x85line.wav", "line\xe2\x80\xa8sep.wav"}) {
    EXPECT_EQ(TitleBaseName(path), std::nullopt) << path;
    EXPECT_NE(TitleRefusal(path).Rendered().find("control character"), std::string::npos) << path;
  }
  EXPECT_NE(TitleRefusal("clips/smile\xf0\x9f\x98\x80.wav").Rendered().find("GBK"),
            std::string::npos);
  // Not UTF-8 at all: that is the reason, in either encoding of the headers.
  for (platform::TextEncoding texts : {platform::TextEncoding::Gbk, platform::TextEncoding::Utf8}) {
    EXPECT_NE(TitleRefusal("clips/\xff.wav", texts).Rendered().find("not valid UTF-8"),
              std::string::npos);
  }
  EXPECT_TRUE(TitleRefusal("片段/你好.wav").empty());
}

TEST(TitleBaseNameTest, StandardInputIsNamedStdin) {
  EXPECT_EQ(TitleBaseName("-"), platform::FileText::Gbk("stdin"));
  EXPECT_EQ(TitleBaseName("/dev/stdin"), platform::FileText::Gbk("stdin"));
  EXPECT_EQ(TitleBaseName("clips/-.wav"), platform::FileText::Gbk("-"));
}

}  // namespace
}  // namespace velbrin::cli
