#include "cli/WrapText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace velbrin::cli {
namespace {

// One character of UTF-8 text: its bytes and whether it is wide.
struct Character {
  std::string_view bytes;
  bool wide = false;
};

std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) {
    return 4;
  }
  if (lead >= 0xE0) {
    return 3;
  }
  return lead >= 0xC0 ? 2 : 1;
}

// The East Asian wide blocks the program's texts use: CJK punctuation, ideographs, full-width
// forms.
bool IsWide(std::uint32_t code) {
  return (code >= 0x2E80 && code <= 0xA4CF) || (code >= 0xAC00 && code <= 0xD7A3) ||
         (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFE30 && code <= 0xFE4F) ||
         (code >= 0xFF00 && code <= 0xFF60) || (code >= 0xFFE0 && code <= 0xFFE6);
}

std::uint32_t CodePoint(std::string_view bytes) {
  static constexpr std::uint32_t kLeadMasks[] = {0x7F, 0x1F, 0x0F, 0x07};
  std::uint32_t code = static_cast<unsigned char>(bytes[0]) & kLeadMasks[bytes.size() - 1];
  for (char c : bytes.substr(1)) {
    code = code << 6 | (static_cast<unsigned char>(c) & 0x3F);
  }
  return code;
}

std::vector<Character> Characters(std::string_view utf8) {
  std::vector<Character> characters;
  while (!utf8.empty()) {
    const std::size_t length =
        std::min(SequenceLength(static_cast<unsigned char>(utf8[0])), utf8.size());
    const std::string_view bytes = utf8.substr(0, length);
    characters.push_back({bytes, IsWide(CodePoint(bytes))});
    utf8.remove_prefix(length);
  }
  return characters;
}

// The pieces a line is filled with: a word of narrow characters, or one wide character, with
// whether a space came before it.
struct Piece {
  std::string text;
  std::size_t width = 0;
  bool afterSpace = false;
};

// Punctuation that closes what comes before it and never starts a line.
bool IsClosing(std::string_view bytes) {
  static constexpr std::array<std::string_view, 12> kClosing{")", ",",  ".",  ";",  ":",  "!",
                                                             "?", "。", "、", "，", "；", "）"};
  return std::find(kClosing.begin(), kClosing.end(), bytes) != kClosing.end();
}

std::vector<Piece> Pieces(std::string_view line) {
  std::vector<Piece> pieces;
  bool space = false;
  bool inWord = false;  // the last piece is a word that goes on
  for (const Character& c : Characters(line)) {
    if (c.bytes == " ") {
      space = true;
      inWord = false;
      continue;
    }
    const bool joins = !pieces.empty() && !space && (inWord || IsClosing(c.bytes));
    if (!joins) {
      pieces.push_back({{}, 0, space});
      space = false;
    }
    pieces.back().text += c.bytes;
    pieces.back().width += c.wide ? 2 : 1;
    // A list without spaces ("a,b,c") may break after each comma.
    inWord = !c.wide && c.bytes != ",";
  }
  return pieces;
}

std::string WrapLine(std::string_view line, std::size_t width) {
  std::string wrapped;
  std::size_t column = 0;
  for (const Piece& piece : Pieces(line)) {
    const std::size_t gap = piece.afterSpace && column > 0 ? 1 : 0;
    if (column > 0 && column + gap + piece.width > width) {
      wrapped += '\n';
      column = 0;
    } else if (gap > 0) {
      wrapped += ' ';
      column += gap;
    }
    wrapped += piece.text;
    column += piece.width;
  }
  return wrapped;
}

}  // namespace

std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t width = 0;
  for (const Character& c : Characters(utf8)) {
    width += c.wide ? 2 : 1;
  }
  return width;
}

std::string WrapText(std::string_view utf8, std::size_t width, std::size_t indent) {
  const std::string lineStart = "\n" + std::string(indent, ' ');
  std::string wrapped;
  while (true) {
    const std::size_t end = utf8.find('\n');
    const std::string line = WrapLine(utf8.substr(0, end), width);
    for (std::size_t from = 0, to = 0; from <= line.size(); from = to + 1) {
      to = std::min(line.find('\n', from), line.size());
      wrapped += (from == 0 ? std::string() : lineStart) + line.substr(from, to - from);
    }
    if (end == std::string_view::npos) {
      return wrapped;
    }
    wrapped += lineStart;
    utf8.remove_prefix(end + 1);
  }
}

}  // namespace velbrin::cli
