#include "CompletionScript.h"

#include <string>
#include <vector>

#include "AppendItem.h"
#include "job/Options.h"
#include "job/Outputs.h"

namespace velbrin::reference {
namespace {

constexpr std::string_view kIndent = "        ";  // a case's pattern, within the function's case
constexpr std::size_t kLineWidth = 100;

std::vector<const OptionRow*> CommandLineRows() {
  std::vector<const OptionRow*> rows;
  for (const OptionRow& row : kOptions) {
    if (Offers(row.offeredBy, FrontEnd::CommandLine)) {
      rows.push_back(&row);
    }
  }
  return rows;
}

// "-r | --ratio", a case's pattern.
std::string Pattern(const OptionRow& row) {
  std::string names(row.longName);
  if (!row.shortName.empty()) {
    names = std::string(row.shortName) + " | " + names;
  }
  return names;
}

// The folder (_filedir -d) and the outputs (their own function) are completed by the template's
// cases; a run that ends at once (--help) and a text of the user's own have nothing to offer.
bool OffersNothing(const OptionRow& row) {
  const bool ends = row.setting == OptionSetting::Help || row.setting == OptionSetting::Version;
  const bool ownText = row.value == OptionValue::Text && row.setting != OptionSetting::Folder &&
                       row.setting != OptionSetting::Outputs;
  return ends || ownText;
}

std::string NoCompletion() {
  std::string patterns;
  for (const OptionRow* row : CommandLineRows()) {
    if (OffersNothing(*row)) {
      AppendItem(patterns, " | ", Pattern(*row));
    }
  }
  return patterns;
}

std::string ChoiceCases() {
  std::string cases;
  for (const OptionRow* row : CommandLineRows()) {
    if (row->value != OptionValue::Choice) {
      continue;
    }
    std::string words;
    bool colon = false;
    for (std::string_view choice : row->choices()) {
      AppendItem(words, " ", choice);
      colon = colon || choice.find(':') != std::string_view::npos;
    }
    cases += std::string(kIndent) + Pattern(*row) + ")\n";
    cases += std::string(kIndent) + "    COMPREPLY=($(compgen -W '" + words + "' -- \"$cur\"))\n";
    if (colon) {  // bash splits the word at ':'; the part before it is typed already
      cases += std::string(kIndent) + "    __ltrim_colon_completions \"$cur\"\n";
    }
    cases += std::string(kIndent) + "    return\n" + std::string(kIndent) + "    ;;\n";
  }
  if (cases.ends_with('\n')) {
    cases.pop_back();
  }
  return cases;
}

// The names, short before long, broken before kLineWidth with the continuation's indent.
std::string OptionWords(std::size_t column) {
  constexpr std::string_view kBreak = "\n            ";
  std::string words;
  auto add = [&](std::string_view word) {
    if (!words.empty()) {
      if (column + 1 + word.size() > kLineWidth) {
        words += kBreak;
        column = kBreak.size() - 1;
      } else {
        words += ' ';
        ++column;
      }
    }
    words += word;
    column += word.size();
  };
  for (const OptionRow* row : CommandLineRows()) {
    if (!row->shortName.empty()) {
      add(row->shortName);
    }
    add(row->longName);
  }
  return words;
}

std::string OutputNames() {
  std::string names;
  for (const OutputRow& row : kOutputs) {
    AppendItem(names, " ", row.token);
  }
  return names;
}

std::size_t ColumnAt(const std::string& text, std::size_t at) {
  const std::size_t lineStart = text.rfind('\n', at);
  return lineStart == std::string::npos ? at : at - lineStart - 1;
}

bool Replace(std::string& text, std::string_view placeholder, const std::string& by) {
  const std::size_t at = text.find(placeholder);
  if (at == std::string::npos) {
    return false;
  }
  text.replace(at, placeholder.size(), by);
  return true;
}

}  // namespace

Generated CompletionScript(std::string_view scriptTemplate) {
  Generated generated{std::string(scriptTemplate), ""};
  std::string& text = generated.text;
  const std::size_t words = text.find("@OPTION_WORDS@");
  const bool filled = words != std::string::npos &&
                      Replace(text, "@OPTION_WORDS@", OptionWords(ColumnAt(text, words))) &&
                      Replace(text, "@NO_COMPLETION@", NoCompletion()) &&
                      Replace(text, "@CHOICE_CASES@", ChoiceCases()) &&
                      Replace(text, "@OUTPUT_NAMES@", OutputNames());
  if (!filled) {
    return {"", "the template lacks a placeholder, or has one of no list"};
  }
  return generated;
}

}  // namespace velbrin::reference
