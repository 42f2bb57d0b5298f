#include "ManualPage.h"

#include <map>
#include <string>
#include <vector>

#include "AppendItem.h"
#include "RoffText.h"
#include "job/Options.h"
#include "job/Outputs.h"

namespace velbrin::reference {
namespace {

constexpr std::string_view kSection = ".SH OPTIONS";
constexpr std::string_view kBodyMarker = ".\\\" --";
constexpr std::string_view kOutputsMarker = ".\\\" generated: outputs";
constexpr std::string_view kDefaultOutputsMarker = ".\\\" generated: default outputs";

using Lines = std::vector<std::string>;
using Bodies = std::map<std::string, Lines, std::less<>>;

Lines SplitLines(std::string_view text) {
  Lines lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

bool IsCommandLineOption(std::string_view longName) {
  for (const OptionRow& row : kOptions) {
    if (row.longName == longName && Offers(row.offeredBy, FrontEnd::CommandLine)) {
      return true;
    }
  }
  return false;
}

// `.BR \-r ", " \-\-ratio " \fB8:4\fP|\fB8:2\fP"`: the names bold, a text's value italic, a
// choice's names bold.
std::string ItemHead(const OptionRow& row) {
  std::string names = RoffWord(row.longName);
  if (!row.shortName.empty()) {
    names = RoffWord(row.shortName) + " \", \" " + names;
  }
  std::string value;
  if (row.value == OptionValue::Text) {
    value = " \" \\fI" + RoffWord(row.valueName) + "\\fP\"";
  } else if (row.value == OptionValue::Choice) {
    std::string choices;
    for (std::string_view choice : row.choices()) {
      AppendItem(choices, "|", "\\fB" + RoffWord(choice) + "\\fP");
    }
    value = " \" " + choices + "\"";
  }
  const bool oneWord = row.shortName.empty() && value.empty();
  return (oneWord ? ".B " : ".BR ") + names + value;
}

std::string_view DataDescription(OutputData data) {
  switch (data) {
    case OutputData::Input:
      return "the input samples";
    case OutputData::Packed:
      return "the packed codes";
    case OutputData::Decoded:
      return "the decoded samples";
    case OutputData::Codes:
      return "the codes one per byte";
  }
  return "";
}

std::string KindDescription(OutputKind kind) {
  if (kind == OutputKind::PlotScript) {
    return "their plot scripts";
  }
  if (kind == OutputKind::ListeningCopy) {
    return "the listening copy";
  }
  std::vector<std::string_view> data;
  for (const OutputRow& row : kOutputs) {
    if (row.kind == kind) {
      data.push_back(DataDescription(row.data));
    }
  }
  std::string text = "the headers of ";
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i > 0) {
      text += i + 1 == data.size() ? " and " : ", ";
    }
    text += data[i];
  }
  return text;
}

// `.BR wav.h ", " adpcm.h` then "(the headers of ...),", a pair per kind, the last one's ending in
// " and" for the text after it.
Lines OutputList() {
  constexpr std::array kKinds{OutputKind::Header, OutputKind::PlotScript,
                              OutputKind::ListeningCopy};
  Lines lines;
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    std::string tokens;
    std::size_t count = 0;
    for (const OutputRow& row : kOutputs) {
      if (row.kind == kKinds[k]) {
        AppendItem(tokens, " \", \" ", RoffWord(row.token));
        ++count;
      }
    }
    lines.push_back((count == 1 ? ".B " : ".BR ") + tokens);
    lines.push_back("(" + KindDescription(kKinds[k]) + ")" +
                    (k + 1 < kKinds.size() ? "," : " and"));
  }
  return lines;
}

std::string DefaultOutputs() {
  std::string tokens;
  for (const OutputRow& row : kOutputs) {
    if (row.byDefault) {
      AppendItem(tokens, ",", RoffWord(row.token));
    }
  }
  return ".BR " + tokens + " ,";
}

void AppendBody(const Lines& body, Lines& page) {
  for (const std::string& line : body) {
    if (line == kOutputsMarker) {
      const Lines list = OutputList();
      page.insert(page.end(), list.begin(), list.end());
    } else if (line == kDefaultOutputsMarker) {
      page.push_back(DefaultOutputs());
    } else {
      page.push_back(line);
    }
  }
}

// The help's text as a sentence; one that the command line fills in at run time has no body to
// give.
bool AppendHelpBody(const OptionRow& row, Lines& page) {
  std::string text(row.help);
  if (text.empty() || text.find('{') != std::string::npos) {
    return false;
  }
  if (text.front() >= 'a' && text.front() <= 'z') {
    text.front() = static_cast<char>(text.front() - 'a' + 'A');
  }
  page.push_back(RoffLine(text + "."));
  return true;
}

}  // namespace

Generated ManualPage(std::string_view pageTemplate) {
  const Lines lines = SplitLines(pageTemplate);
  std::size_t start = 0;
  while (start < lines.size() && lines[start] != kSection) {
    ++start;
  }
  if (start == lines.size()) {
    return {"", "no " + std::string(kSection) + " section"};
  }
  std::size_t end = start + 1;
  Bodies bodies;
  Lines* body = nullptr;
  for (; end < lines.size() && !lines[end].starts_with(".SH "); ++end) {
    const std::string& line = lines[end];
    if (line.starts_with(kBodyMarker)) {
      const std::string name = line.substr(kBodyMarker.size() - 2);
      if (!IsCommandLineOption(name) || bodies.contains(name)) {
        return {"", "the description of " + name + " is of no option, or a second one"};
      }
      body = &bodies[name];
    } else if (body != nullptr) {
      body->push_back(line);
    } else if (!line.empty() && !line.starts_with(".\\\"")) {  // the template's own notes go
      return {"", "a line of OPTIONS before the first option's description: " + line};
    }
  }

  Lines page(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(start) + 1);
  for (const OptionRow& row : kOptions) {
    if (!Offers(row.offeredBy, FrontEnd::CommandLine)) {
      continue;
    }
    page.push_back(".TP");
    page.push_back(ItemHead(row));
    if (const auto found = bodies.find(row.longName); found != bodies.end()) {
      AppendBody(found->second, page);
    } else if (!AppendHelpBody(row, page)) {
      return {"", std::string(row.longName) + " needs a description: its help is filled in"};
    }
  }
  page.insert(page.end(), lines.begin() + static_cast<std::ptrdiff_t>(end), lines.end());

  Generated generated;
  for (const std::string& line : page) {
    generated.text += line + '\n';
  }
  return generated;
}

}  // namespace velbrin::reference
