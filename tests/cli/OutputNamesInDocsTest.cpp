// The bash completion and the manual page the build makes must name exactly the
// outputs of job/Outputs.h, so that adding one cannot leave them behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "job/Outputs.h"
#include "tests/support/TempDir.h"

namespace velbrin {
namespace {

// The tokens -t takes, "all" included.
std::set<std::string> OutputTokens() {
  std::set<std::string> tokens{"all"};
  for (const OutputRow& row : kOutputs) {
    tokens.emplace(row.token);
  }
  return tokens;
}

// Shaped like a token: lower-case letters and digits, perhaps ".h" or ".m" ("pcm.h", "out").
bool IsTokenShaped(std::string_view word) {
  if (word.ends_with(".h") || word.ends_with(".m")) {
    word.remove_suffix(2);
  }
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// Of `words`, those shaped like a token; the rest (separators, a default list, the dialog's names)
// are not the list's business.
std::set<std::string> TokenShaped(const std::vector<std::string>& words) {
  std::set<std::string> tokens;
  for (const std::string& word : words) {
    if (IsTokenShaped(word)) {
      tokens.insert(word);
    }
  }
  return tokens;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) {
    words.push_back(word);
  }
  return words;
}

// A request line's arguments as roff splits them: at spaces, a quoted one whole.
std::vector<std::string> RoffArguments(const std::string& line) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
    } else if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      arguments.push_back(line.substr(i + 1, close - i - 1));
      i = close == std::string::npos ? line.size() : close + 1;
    } else {
      const std::size_t space = std::min(line.find(' ', i), line.size());
      arguments.push_back(line.substr(i, space - i));
      i = space;
    }
  }
  return arguments;
}

TEST(OutputNamesInDocsTest, TheCompletionOffersEveryOutput) {
  const std::string script = testing::ReadFile(VELBRIN_BASH_COMPLETION);
  const std::string_view opening = "for item in ";
  const std::size_t start = script.find(opening);
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = script.find("; do", start);
  ASSERT_NE(end, std::string::npos);
  const std::string list = script.substr(start + opening.size(), end - start - opening.size());
  EXPECT_EQ(TokenShaped(Words(list)), OutputTokens());
}

// The bold words of the -t item: every argument of .B, the odd ones of .BR.
TEST(OutputNamesInDocsTest, TheManualPageListsEveryOutput) {
  const std::string page = testing::ReadFile(VELBRIN_MANUAL_PAGE);
  const std::size_t start = page.find(".BR \\-t \", \" \\-\\-outputs");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = page.find(".TP", start);
  std::istringstream item(page.substr(start, end - start));
  std::vector<std::string> bold;
  bool first = true;
  for (std::string line; std::getline(item, line); first = false) {
    std::vector<std::string> words = RoffArguments(line);
    if (first || words.empty()) {
      continue;  // the item's own head names the option
    }
    const bool alternating = words[0] == ".BR";
    if (!alternating && words[0] != ".B") {
      continue;
    }
    for (std::size_t i = 1; i < words.size(); i += alternating ? 2 : 1) {
      bold.push_back(words[i]);
    }
  }
  EXPECT_EQ(TokenShaped(bold), OutputTokens());
}

}  // namespace
}  // namespace velbrin
