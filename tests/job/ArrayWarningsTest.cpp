#include "job/ArrayWarnings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velbrin {
namespace {

std::optional<std::string> Rendered(const std::optional<platform::Message>& message) {
  return message ? std::optional(message->Rendered()) : std::nullopt;
}

TEST(ArrayWarning, NamesTheArrayItsSizeAndTheLimitPastWhatAvrGccTakes) {
  struct Case {
    std::size_t bytes;
    bool warned;
  };
  for (const Case& c : {Case{1, false}, Case{32767, false}, Case{32768, true}, Case{65535, true},
                        Case{65536, true}}) {
    const std::optional<std::string> warning =
        Rendered(ArrayWarning(platform::FileText::Gbk("adpcm_big"), c.bytes));
    ASSERT_EQ(warning.has_value(), c.warned) << c.bytes;
    if (warning) {
      EXPECT_NE(warning->find("adpcm_big"), std::string::npos);
      EXPECT_NE(warning->find(" " + std::to_string(c.bytes) + " "), std::string::npos);
      EXPECT_NE(warning->find("32767"), std::string::npos);
      EXPECT_NE(warning->find("65536"), std::string::npos) << "the silent wrap is named";
    }
  }
}

// The name comes in the files' encoding and is shown in UTF-8, whichever that encoding is.
TEST(ArrayWarning, WarnsAboutAnEmptyArray) {
  for (const platform::FileText& name : {platform::FileText::Gbk(platform::Gbk("adpcm_提示")),
                                         platform::FileText::Utf8("adpcm_提示")}) {
    const std::optional<std::string> warning = Rendered(ArrayWarning(name, 0));
    ASSERT_TRUE(warning);
    EXPECT_NE(warning->find("adpcm_提示"), std::string::npos) << *warning;
  }
}

TEST(NearBankWarning, PointsToFarPastTheFirst64KB) {
  for (const auto& [bytes, warned] :
       {std::pair{std::uint64_t{65536}, false}, std::pair{std::uint64_t{65537}, true},
        std::pair{std::uint64_t{1} << 32, true}}) {
    std::vector<platform::Message> warnings;
    WarnAboutNearBank("sounds", bytes, warnings);
    ASSERT_EQ(warnings.size(), warned ? 1U : 0U) << bytes;
    if (warned) {
      const std::string warning = warnings[0].Rendered();
      EXPECT_NE(warning.find("sounds"), std::string::npos);
      EXPECT_NE(warning.find(" " + std::to_string(bytes) + " "), std::string::npos);
      EXPECT_NE(warning.find("--far"), std::string::npos);
    }
  }
}

// 24-bit far addresses end at 16 MiB; no flash size given makes the bank any less unreachable.
TEST(FarBankWarning, SaysWhereFarAddressesEnd) {
  for (const auto& [bytes, warned] :
       {std::pair{std::uint64_t{1} << 24, false}, std::pair{(std::uint64_t{1} << 24) + 1, true},
        std::pair{std::uint64_t{1} << 32, true}}) {
    std::vector<platform::Message> warnings;
    WarnAboutFarBank("sounds", bytes, warnings);
    ASSERT_EQ(warnings.size(), warned ? 1U : 0U) << bytes;
    if (warned) {
      const std::string warning = warnings[0].Rendered();
      EXPECT_NE(warning.find(" " + std::to_string(bytes) + " "), std::string::npos);
      EXPECT_NE(warning.find("16777216"), std::string::npos);
      EXPECT_NE(warning.find("--flash-size"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace velbrin
