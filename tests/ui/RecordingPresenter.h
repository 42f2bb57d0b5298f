#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/MessagePresenter.h"

namespace velbrin::testing {

// Keeps every message box's text instead of showing it, and whether its owner was still open.
class RecordingPresenter : public ui::MessagePresenter {
 public:
  void Show(QWidget* owner, const QString& text, const QString& detail = {}) override {
    texts.append(text);
    details.append(detail);
    ownerVisible.push_back(owner != nullptr && owner->isVisible());
  }

  QStringList texts;
  QStringList details;
  std::vector<bool> ownerVisible;
};

}  // namespace velbrin::testing
