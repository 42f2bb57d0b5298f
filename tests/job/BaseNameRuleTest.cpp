#include "job/BaseNameRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

namespace velbrin {
namespace {

using platform::TextEncoding;

TEST(BaseNameRule, RefusesWhatWouldLeaveTheFolderOrBreakALine) {
  struct Case {
    std::string name;
    TextEncoding texts;
    std::optional<BaseNameProblem> problem;
  };
  const Case cases[] = {
      {"hello", TextEncoding::Gbk, std::nullopt},
      {"声音", TextEncoding::Gbk, std::nullopt},
      {"名字\xF0\x9F\x98\x80", TextEncoding::Utf8, std::nullopt},
      {"a.b", TextEncoding::Gbk, std::nullopt},
      {"", TextEncoding::Gbk, BaseNameProblem::Empty},
      {"\xFF", TextEncoding::Utf8, BaseNameProblem::NotUtf8},
      {"a/b", TextEncoding::Gbk, BaseNameProblem::FolderSeparator},
      {"a\\b", TextEncoding::Utf8, BaseNameProblem::FolderSeparator},
      {"../../x", TextEncoding::Gbk, BaseNameProblem::FolderSeparator},
      {"..x", TextEncoding::Gbk, BaseNameProblem::ParentFolder},
      {"a\nb", TextEncoding::Gbk, BaseNameProblem::ControlCharacter},
      {std::string("a\0b", 3), TextEncoding::Utf8, BaseNameProblem::ControlCharacter},
      {"a\x7F", TextEncoding::Gbk, BaseNameProblem::ControlCharacter},
      {"a\xC2\x85", TextEncoding::Utf8, BaseNameProblem::ControlCharacter},  // NEL
      {"a\xE2\x80\xA9", TextEncoding::Utf8, BaseNameProblem::ControlCharacter},
      {"名字\xF0\x9F\x98\x80", TextEncoding::Gbk, BaseNameProblem::NoGbkForm},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BaseNameProblemOf(c.name, c.texts), c.problem) << c.name;
  }
}

TEST(BaseNameRule, GivesTheNameInTheHeadersEncoding) {
  const auto gbk = BaseNameOf("声音", TextEncoding::Gbk);
  ASSERT_TRUE(std::holds_alternative<platform::FileText>(gbk));
  EXPECT_EQ(std::get<platform::FileText>(gbk).bytes(), "\xC9\xF9\xD2\xF4");
  const auto utf8 = BaseNameOf("声音", TextEncoding::Utf8);
  ASSERT_TRUE(std::holds_alternative<platform::FileText>(utf8));
  EXPECT_EQ(std::get<platform::FileText>(utf8).bytes(), "声音");
  EXPECT_EQ(std::get<BaseNameProblem>(BaseNameOf("a/b", TextEncoding::Utf8)),
            BaseNameProblem::FolderSeparator);
}

}  // namespace
}  // namespace velbrin
