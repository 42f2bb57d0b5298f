#pragma once

#include <QString>

class QWidget;

namespace velbrin::ui {

// Message boxes: the text, the application's name as title, an OK button and no icon; Show
// returns when the user has dismissed the box.
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;

  // `detail`, when given, stands beneath the text: the file concerned and the system's reason.
  virtual void Show(QWidget* owner, const QString& text, const QString& detail = {}) = 0;
};

}  // namespace velbrin::ui
