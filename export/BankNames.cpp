#include "export/BankNames.h"

#include <algorithm>
#include <array>
#include <map>

namespace velbrin {
namespace {

// What firmware/velbrin_decoder.h defines in upper case; a bank's names must not redefine them.
constexpr std::array<std::string_view, 10> kDecoderNames{
    "VELBRIN_DECODER_H", "VELBRIN_FLASH",       "VELBRIN_FLASH_STORAGE", "VELBRIN_READ_BYTE",
    "VELBRIN_FAR",       "VELBRIN_FAR_STORAGE", "VELBRIN_FAR_ADDRESS",   "VELBRIN_READ_FAR_BYTE",
    "VELBRIN_RATIO_8_4", "VELBRIN_RATIO_8_2",
};

char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char LowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsTagChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A UTF-8 continuation byte belongs to the character before it.
bool ContinuesCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

std::string Transformed(std::string_view text, char (*change)(char)) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), change);
  return out;
}

}  // namespace

BankNames::BankNames(std::string_view bankName)
    : name_(bankName), upper_(Transformed(bankName, UpperCase)) {}

std::string BankNames::PieceArray(std::string_view tag, std::size_t piece) const {
  return name_ + "_piece_" + Transformed(tag, LowerCase) + "_" + std::to_string(piece);
}

std::optional<std::string> ClipTag(std::string_view title) {
  std::string tag;
  for (char c : title) {
    if (ContinuesCharacter(c)) {
      continue;
    }
    const char upper = UpperCase(c);
    tag += IsTagChar(upper) ? upper : '_';
  }
  if (std::none_of(tag.begin(), tag.end(), [](char c) { return c != '_'; })) {
    return std::nullopt;
  }
  return tag;
}

std::vector<std::string> BankNameClashes(const BankNames& names,
                                         std::span<const TaggedClip> clips) {
  std::map<std::string, std::vector<std::string>> owners;  // name -> what declares it
  for (std::string_view decoderName : kDecoderNames) {
    owners[std::string(decoderName)].push_back("velbrin_decoder.h");
  }
  owners[names.IncludeGuard()].push_back("the header's guard");
  owners[names.CountEnumerator()].push_back("the clip count");
  owners[names.TotalBytesConstant()].push_back("the bank's byte count");
  for (const TaggedClip& clip : clips) {
    owners[names.Enumerator(clip.tag)].push_back(clip.label + "'s enumerator");
    owners[names.SamplesConstant(clip.tag)].push_back(clip.label + "'s sample count");
    owners[names.BytesConstant(clip.tag)].push_back(clip.label + "'s byte count");
    if (clip.loops) {
      owners[names.LoopStartConstant(clip.tag)].push_back(clip.label + "'s loop start");
      owners[names.LoopEndConstant(clip.tag)].push_back(clip.label + "'s loop end");
    }
  }
  std::vector<std::string> clashes;
  for (const auto& [name, declaredBy] : owners) {
    if (declaredBy.size() < 2) {
      continue;
    }
    std::string text = name + ":";
    for (std::size_t i = 0; i < declaredBy.size(); ++i) {
      text += (i == 0 ? " " : i + 1 == declaredBy.size() ? " and " : ", ") + declaredBy[i];
    }
    clashes.push_back(text);
  }
  return clashes;
}

}  // namespace velbrin
