#pragma once

#include <QString>

#include "ui/MessagePresenter.h"

namespace velbrin::ui {

class QtMessagePresenter : public MessagePresenter {
 public:
  explicit QtMessagePresenter(QString title) : title_(std::move(title)) {}

  void Show(QWidget* owner, const QString& text, const QString& detail = {}) override;

 private:
  QString title_;
};

}  // namespace velbrin::ui
