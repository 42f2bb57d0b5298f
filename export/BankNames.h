#pragma once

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

// A clip as the clash check names it: how the user gave it ("clips/count.wav") and its tag.
struct TaggedClip {
  std::string label;
  std::string tag;
  bool loops = false;  // whether it declares the loop's names too
};

// The names of a bank's header that are declared twice, each as "SOUNDS_COUNT: the clip count and
// clips/count.wav's enumerator"; empty when every name is its own. The names the decoder's header
// defines count too.
std::vector<std::string> BankNameClashes(const BankNames& names, std::span<const TaggedClip> clips);

}  // namespace velbrin
