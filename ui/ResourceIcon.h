#pragma once

#include <QIcon>

namespace velbrin::ui {

// The icon resource `id` of the application: the image compiled in as ":/icons/<id>.png"; a null
// icon when there is none.
QIcon LoadIconResource(int id);

}  // namespace velbrin::ui
