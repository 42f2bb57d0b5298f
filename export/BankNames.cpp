#include "export/BankNames.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/TextEncoding.h"

namespace velbrin {
namespace {

// The macros a bank's names must not equal, by what defines them: the headers the bank includes
// (velbrin_decoder.h, which includes <stdint.h>, and avr-libc's <avr/pgmspace.h> with
// <avr/common.h> where it reads program memory through it) and the firmware's build. The names of
// one device's registers and bits (<avr/io.h>) are the firmware's to avoid.
constexpr std::array<std::string_view, 27> kDecoderMacros{
    "VELBRIN_DECODER_H",
    "VELBRIN_FAR",
    "VELBRIN_FAR_ADDRESS",
    "VELBRIN_FAR_STORAGE",
    "VELBRIN_FLASH",
    "VELBRIN_FLASH_STORAGE",
    "VELBRIN_JOIN_NAME",
    "VELBRIN_LINK_NAME",
    "VELBRIN_NEAR_BYTES",
    "VELBRIN_PASTE",
    "VELBRIN_POST_FILTER_OFF",
    "VELBRIN_POST_FILTER_TWO_TAP",
    "VELBRIN_RAM",
    "VELBRIN_RATE",
    "VELBRIN_RATE_4000",
    "VELBRIN_RATE_6000",
    "VELBRIN_RATE_8000",
    "VELBRIN_RATIO_8_2",
    "VELBRIN_RATIO_8_4",
    "VELBRIN_READ_BYTE",
    "VELBRIN_READ_FAR_BYTE",
    "VELBRIN_REENTRANT",
    "VELBRIN_ROM_SPACE",
    "VELBRIN_SPACES_NAME",
    "VELBRIN_SPACE_",
    "VELBRIN_SPACE_OF",
    "VELBRIN_STATIC_PARAMETERS",
};

// <stdint.h>'s limits come in families: each has NAME_MAX and C23's NAME_WIDTH, a signed one
// NAME_MIN, and one with constants NAME_C.
struct LimitFamily {
  std::string_view stem;
  bool hasMinimum;
  bool hasConstants;
};

// The exact, least and fastest types of each width, "INT" + "8" and so on.
constexpr std::array<std::string_view, 4> kWidths{"8", "16", "32", "64"};
constexpr std::array<LimitFamily, 6> kSizedFamilies{{
    {"INT", true, true},
    {"UINT", false, true},
    {"INT_LEAST", true, false},
    {"UINT_LEAST", false, false},
    {"INT_FAST", true, false},
    {"UINT_FAST", false, false},
}};
constexpr std::array<LimitFamily, 9> kOtherFamilies{{
    {"INTPTR", true, false},
    {"UINTPTR", false, false},
    {"INTMAX", true, true},
    {"UINTMAX", false, true},
    {"PTRDIFF", true, false},
    {"SIG_ATOMIC", true, false},
    {"SIZE", false, false},
    {"WCHAR", true, false},
    {"WINT", true, false},
}};

constexpr std::array<std::string_view, 4> kPgmspaceMacros{"PGM_P", "PGM_VOID_P", "PROGMEM", "PSTR"};

constexpr std::array<std::string_view, 26> kAvrCommonMacros{
    "AVR_EXTENDED_INDIRECT_ADDR",
    "AVR_EXTENDED_INDIRECT_REG",
    "AVR_RAMPD_ADDR",
    "AVR_RAMPD_REG",
    "AVR_RAMPX_ADDR",
    "AVR_RAMPX_REG",
    "AVR_RAMPY_ADDR",
    "AVR_RAMPY_REG",
    "AVR_RAMPZ_ADDR",
    "AVR_RAMPZ_REG",
    "AVR_STACK_POINTER_ADDR",
    "AVR_STACK_POINTER_HI_ADDR",
    "AVR_STACK_POINTER_HI_REG",
    "AVR_STACK_POINTER_LO_ADDR",
    "AVR_STACK_POINTER_LO_REG",
    "AVR_STACK_POINTER_REG",
    "AVR_STATUS_ADDR",
    "AVR_STATUS_REG",
    "SREG_C",
    "SREG_H",
    "SREG_I",
    "SREG_N",
    "SREG_S",
    "SREG_T",
    "SREG_V",
    "SREG_Z",
};

// The clock every AVR firmware's build defines, the README's own among them.
constexpr std::array<std::string_view, 1> kBuildMacros{"F_CPU"};

struct ReservedMacros {
  std::string_view source;  // shown as it is, in every language
  std::span<const std::string_view> names;
};

constexpr std::array<ReservedMacros, 4> kReservedMacros{{
    {"velbrin_decoder.h", kDecoderMacros},
    {"<avr/pgmspace.h>", kPgmspaceMacros},
    {"<avr/common.h>", kAvrCommonMacros},
    {"-DF_CPU", kBuildMacros},
}};

constexpr std::string_view kStdint = "<stdint.h>";

void AddLimits(const LimitFamily& family, std::string_view width,
               std::vector<std::pair<std::string, std::string_view>>& names) {
  const std::string stem = std::string(family.stem) + std::string(width);
  for (std::string_view suffix : {"_MAX", "_WIDTH"}) {
    names.emplace_back(stem + std::string(suffix), kStdint);
  }
  if (family.hasMinimum) {
    names.emplace_back(stem + "_MIN", kStdint);
  }
  if (family.hasConstants) {
    names.emplace_back(stem + "_C", kStdint);
  }
}

// Every reserved macro with what defines it.
std::vector<std::pair<std::string, std::string_view>> ReservedMacroNames() {
  std::vector<std::pair<std::string, std::string_view>> names;
  for (const ReservedMacros& macros : kReservedMacros) {
    for (std::string_view macro : macros.names) {
      names.emplace_back(macro, macros.source);
    }
  }
  for (const LimitFamily& family : kSizedFamilies) {
    for (std::string_view width : kWidths) {
      AddLimits(family, width, names);
    }
  }
  for (const LimitFamily& family : kOtherFamilies) {
    AddLimits(family, "", names);
  }
  return names;
}

// The stem of the decoder's files, which a bank written beside them must not take.
constexpr std::string_view kDecoderFileStem = "velbrin_decoder";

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

std::optional<std::string> FileTitleTag(const std::filesystem::path& wavPath) {
  const std::string title = wavPath.stem().string();
  return ClipTag(platform::LocaleToUtf8(title).value_or(title));
}

bool NamesTheDecodersFiles(std::string_view bankName) {
  return Transformed(bankName, LowerCase) == kDecoderFileStem;
}

bool GivesReservedNames(std::string_view bankName) {
  return bankName.starts_with('_');
}

std::vector<NameClash> BankNameClashes(const BankNames& names, std::span<const TaggedClip> clips) {
  std::map<std::string, std::vector<Declaration>> declared;
  for (const auto& [macro, source] : ReservedMacroNames()) {
    declared[macro].push_back({Declarer::Macro, std::string(source)});
  }
  declared[names.IncludeGuard()].push_back({Declarer::IncludeGuard, {}});
  declared[names.CountEnumerator()].push_back({Declarer::ClipCount, {}});
  declared[names.TotalBytesConstant()].push_back({Declarer::BankBytes, {}});
  for (const TaggedClip& clip : clips) {
    declared[names.Enumerator(clip.tag)].push_back({Declarer::ClipEnumerator, clip.label});
    declared[names.SamplesConstant(clip.tag)].push_back({Declarer::ClipSamples, clip.label});
    declared[names.BytesConstant(clip.tag)].push_back({Declarer::ClipBytes, clip.label});
    if (clip.loops) {
      declared[names.LoopStartConstant(clip.tag)].push_back({Declarer::ClipLoopStart, clip.label});
      declared[names.LoopEndConstant(clip.tag)].push_back({Declarer::ClipLoopEnd, clip.label});
    }
  }
  std::vector<NameClash> clashes;
  for (auto& [name, declarations] : declared) {
    if (declarations.size() > 1) {
      clashes.push_back({name, std::move(declarations)});
    }
  }
  return clashes;
}

}  // namespace velbrin
