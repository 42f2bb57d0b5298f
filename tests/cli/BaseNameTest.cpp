#include "cli/BaseName.h"

#include <gtest/gtest.h>

#include <clocale>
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
      {"next\xc2\x85line", "control"},     // C1: NEL
      {"line\xe2\x80\xa8sep", "control"},  // U+2028
      {"para\xe2\x80\xa9sep", "control"},  // U+2029
      {"\xff\xfe", "not valid UTF-8"},     // the real reason, not the missing GBK form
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

// In a GBK locale the typed bytes are GBK: a trail byte of 0x5C is no backslash.
TEST(CheckBaseNameTest, ReadsTheNameInTheLocalesEncoding) {
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "zh_CN.GBK")) << "scripts/setup.sh generates zh_CN.GBK";
  const std::string backslashTrail = platform::Gbk("砛");  // 0xB3 0x5C
  ASSERT_EQ(backslashTrail[1], '\\');
  EXPECT_EQ(CheckBaseName(platform::Gbk("中文")), "");
  EXPECT_EQ(CheckBaseName(backslashTrail), "");
  EXPECT_NE(CheckBaseName("\xD6").find("GBK"), std::string::npos);
  EXPECT_NE(CheckBaseName(platform::Gbk("中/文")).find("not a path"), std::string::npos);
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace velbrin::cli
