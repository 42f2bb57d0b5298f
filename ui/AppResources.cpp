#include "ui/AppResources.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace velbrin::ui {
namespace {

struct StringResource {
  int id;
  const char* text;  // UTF-8
};

// The ampersand marks the A that chooses the item from the open menu.
constexpr std::array kStrings{
    StringResource{kAboutItemString, QT_TRANSLATE_NOOP("AppResources", "关于 Velbrin(&A)...")},
};

}  // namespace

QString LoadStringResource(int id) {
  auto found = std::find_if(kStrings.begin(), kStrings.end(),
                            [id](const StringResource& entry) { return entry.id == id; });
  return found == kStrings.end() ? QString()
                                 : QCoreApplication::translate("AppResources", found->text);
}

}  // namespace velbrin::ui
