#pragma once

#include <QString>

class QWidget;

namespace velbrin::ui {

// Message boxes: the text, the application's name as title, an OK button and no icon; Show
// returns when the user has dismissed the box.
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;

  virtual void Show(QWidget* owner, const QString& text) = 0;
};

}  // namespace velbrin::ui
