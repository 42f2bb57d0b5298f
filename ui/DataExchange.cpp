#include "ui/DataExchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QtGlobal>

#include "ui/TemplateDialog.h"

namespace velbrin::ui {
namespace {

// A binding to a control the template does not have is a fault of the dialog's code.
template <typename Control>
Control& Bound(const TemplateDialog& dialog, int id) {
  auto* control = qobject_cast<Control*>(dialog.Control(id));
  if (control == nullptr) {
    qFatal("data exchange: the dialog has no control %d of the bound kind", id);
  }
  return *control;
}

}  // namespace

void DataExchange::Text(int editId, QString& field) {
  auto& edit = Bound<QLineEdit>(dialog_, editId);
  if (direction_ == Direction::ControlsToFields) {
    field = edit.text();
    return;
  }
  edit.setText(field);
  edit.setCursorPosition(0);  // a long path shows its beginning
}

void DataExchange::Check(int checkBoxId, std::int32_t& field) {
  auto& box = Bound<QCheckBox>(dialog_, checkBoxId);
  if (direction_ == Direction::ControlsToFields) {
    field = box.isChecked() ? 1 : 0;
    return;
  }
  box.setChecked(field == 1);
}

void DataExchange::Radio(int firstButtonId, std::int32_t& field) {
  QButtonGroup* group = dialog_.RadioGroup(firstButtonId);
  if (group == nullptr) {
    qFatal("data exchange: no radio group begins at control %d", firstButtonId);
  }
  if (direction_ == Direction::ControlsToFields) {
    field = group->checkedId();  // -1 when none is selected
    return;
  }
  // An exclusive group refuses to clear its selected button, so -1 needs it relaxed.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) {
    button->setChecked(group->id(button) == field);
  }
  group->setExclusive(true);
}

}  // namespace velbrin::ui
