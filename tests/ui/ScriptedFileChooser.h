#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "ui/FileChooser.h"

namespace velbrin::testing {

// A chooser that answers from a script: each call takes the next answer, a path to confirm or
// nothing to cancel. The requests are kept.
class ScriptedFileChooser : public ui::FileChooser {
 public:
  void Confirm(const QString& fullPath) { answers_.push_back(fullPath); }
  void Cancel() { answers_.push_back(std::nullopt); }

  std::optional<ui::FileChoice> ChooseFile(QWidget* /*owner*/,
                                           const ui::FileChooserRequest& request) override {
    requests.push_back(request);
    if (answers_.empty()) {
      return std::nullopt;
    }
    std::optional<QString> answer = answers_.front();
    answers_.pop_front();
    if (!answer) {
      return std::nullopt;
    }
    return ui::FileChoice::FromPath(*answer);
  }

  std::vector<ui::FileChooserRequest> requests;

 private:
  std::deque<std::optional<QString>> answers_;
};

}  // namespace velbrin::testing
