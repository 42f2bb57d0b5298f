#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velbrin {

// The names a sound bank declares in its header, all made from the bank's name (a C identifier,
// "sounds") and each clip's tag, the recording's file title upper-cased with every character
// other than A-Z and 0-9 turned into '_' ("door-bell" gives "DOOR_BELL").
class BankNames {
 public:
  explicit BankNames(std::string_view bankName);

  const std::string& Name() const { return name_; }    // "sounds"
  std::string Prefix() const { return upper_ + "_"; }  // "SOUNDS_"
  std::string ClipEnum() const { return name_ + "_clip"; }
  std::string StartFunction() const { return name_ + "_start"; }
  std::string Enumerator(std::string_view tag) const { return Prefix() + std::string(tag); }
  std::string CountEnumerator() const { return Prefix() + "COUNT"; }
  std::string SamplesConstant(std::string_view tag) const { return Enumerator(tag) + "_SAMPLES"; }
  std::string BytesConstant(std::string_view tag) const { return Enumerator(tag) + "_BYTES"; }
  // Only a clip with a loop declares these two.
  std::string LoopStartConstant(std::string_view tag) const {
    return Enumerator(tag) + "_LOOP_START";
  }
  std::string LoopEndConstant(std::string_view tag) const { return Enumerator(tag) + "_LOOP_END"; }
  std::string TotalBytesConstant() const { return Prefix() + "TOTAL_BYTES"; }
  std::string IncludeGuard() const { return Prefix() + "VELBRIN_BANK_H"; }
  // Names of the source file alone: lower case in part, so none equals a header's name.
  std::string LookupFunction() const { return name_ + "_piece"; }
  std::string ClipTable() const { return name_ + "_clips"; }
  std::string ClipFacts() const { return name_ + "_clip_facts"; }
  std::string PieceArray(std::string_view tag, std::size_t piece) const;

 private:
  std::string name_;
  std::string upper_;
};

// The tag of a file title (UTF-8); nothing when it would hold no letter or digit.
std::optional<std::string> ClipTag(std::string_view title);

// The tag of a recording's file title as the file system spells it (the outside encoding, GBK in
// a GBK locale): every character of that encoding counts once. A title that is not valid in it is
// taken as UTF-8.
std::optional<std::string> FileTitleTag(const std::filesystem::path& wavPath);

// Bank names that would replace the decoder's own files, velbrin_decoder.h and velbrin_decoder.c,
// when the bank is written beside them as the firmware's build keeps them; compared without case,
// as some file systems compare names.
bool NamesTheDecodersFiles(std::string_view bankName);

// A name starting with '_' makes every upper-case name of the bank one that C reserves to the
// compiler ("_X" or "__"), where any may be a macro.
bool GivesReservedNames(std::string_view bankName);

// A clip as the clash check names it: how the user gave it ("clips/count.wav") and its tag.
struct TaggedClip {
  std::string label;
  std::string tag;
  bool loops = false;  // whether it declares the loop's names too
};

// What declares a name of a bank's header, or of what the header includes.
enum class Declarer {
  Macro,           // of `source`: a header the bank includes or the firmware's build ("-DF_CPU")
  IncludeGuard,    // the header's
  ClipCount,       // NAME_COUNT
  BankBytes,       // NAME_TOTAL_BYTES
  ClipEnumerator,  // of the clip `source`, as the user gave it
  ClipSamples,
  ClipBytes,
  ClipLoopStart,  // of a clip with a loop
  ClipLoopEnd,
};

struct Declaration {
  Declarer declarer;
  std::string source;  // the header or the clip, for Macro and the clip's three

  bool operator==(const Declaration&) const = default;
};

// A name declared more than once, and what declares it, in the order the header would.
struct NameClash {
  std::string name;
  std::vector<Declaration> declarations;

  bool operator==(const NameClash&) const = default;
};

// The names of a bank's header that are declared twice, in the order of the names; empty when
// every name is its own. The macros of the headers the bank includes (velbrin_decoder.h,
// <stdint.h>, avr-libc's) and of the firmware's build count too.
std::vector<NameClash> BankNameClashes(const BankNames& names, std::span<const TaggedClip> clips);

}  // namespace velbrin
