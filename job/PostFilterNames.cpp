/*
 * One table pairs each post filter choice with its name, and the lookup by name, the name of a
 * choice and the list of names all read it, so they cannot disagree.
 */
#include "job/PostFilterNames.h"

#include "job/NamedValues.h"

namespace velbrin {
namespace {

constexpr std::array kChoices{
    Named<PostFilterChoice>{"off", PostFilterChoice::Off},
    Named<PostFilterChoice>{"auto", PostFilterChoice::Auto},
    Named<PostFilterChoice>{"on", PostFilterChoice::On},
};

}  // namespace

std::optional<PostFilterChoice> PostFilterChoiceFromName(std::string_view name) {
  return ValueNamed(kChoices, name);
}

std::string_view PostFilterChoiceName(PostFilterChoice choice) {
  return NameOf(kChoices, choice);
}

std::vector<std::string_view> PostFilterChoiceNameList() {
  return NamesOf(kChoices);
}

}  // namespace velbrin
