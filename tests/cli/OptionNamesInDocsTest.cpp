// The bash completion and the manual page the build makes must name exactly the
// options of job/Options.h, so that adding one cannot leave them behind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "job/Options.h"
#include "tests/support/TempDir.h"

namespace velbrin {
namespace {

std::set<std::string> CommandLineNames() {
  std::set<std::string> names;
  for (const OptionRow& row : kOptions) {
    if (Offers(row.offeredBy, FrontEnd::CommandLine)) {
      names.emplace(row.longName);
      if (!row.shortName.empty()) {
        names.emplace(row.shortName);
      }
    }
  }
  return names;
}

// The words of `text` that start with '-', roff's "\-" read as the dash it prints.
std::set<std::string> DashedWords(std::string text) {
  for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
    text.erase(at, 1);
  }
  for (char& c : text) {
    if (c == '"' || c == ',') {
      c = ' ';
    }
  }
  std::istringstream stream(text);
  std::set<std::string> words;
  for (std::string word; stream >> word;) {
    if (word.size() > 1 && word.front() == '-') {
      words.insert(word);
    }
  }
  return words;
}

// The words compgen offers when the word being completed starts with a dash.
TEST(OptionNamesInDocsTest, TheCompletionOffersEveryOption) {
  const std::string script = testing::ReadFile(VELBRIN_BASH_COMPLETION);
  const std::size_t branch = script.find("if [[ $cur == -* ]]");
  ASSERT_NE(branch, std::string::npos);
  const std::size_t start = script.find("-W '", branch);
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = script.find('\'', start + 4);
  EXPECT_EQ(DashedWords(script.substr(start + 4, end - start - 4)), CommandLineNames());
}

// Each item of OPTIONS opens with the line after ".TP", which names the option.
TEST(OptionNamesInDocsTest, TheManualPageDescribesEveryOption) {
  const std::string page = testing::ReadFile(VELBRIN_MANUAL_PAGE);
  const std::size_t start = page.find(".SH OPTIONS");
  ASSERT_NE(start, std::string::npos);
  std::istringstream section(page.substr(start, page.find(".SH", start + 1) - start));
  std::string heads;
  bool afterTp = false;
  for (std::string line; std::getline(section, line);) {
    if (afterTp) {
      heads += line.substr(0, line.find(" \\f")) + '\n';  // not the values' words
    }
    afterTp = line == ".TP";
  }
  std::set<std::string> named;
  for (const std::string& word : DashedWords(heads)) {
    named.insert(word.substr(0, word.find_first_of(":|")));
  }
  EXPECT_EQ(named, CommandLineNames());
}

}  // namespace
}  // namespace velbrin
