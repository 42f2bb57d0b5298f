#pragma once

#include <QString>
#include <cstdint>

namespace velbrin::ui {

class TemplateDialog;

// One pass of data exchange between a dialog's controls and its fields, in one direction. A
// dialog's DoDataExchange names its bindings once; the pass moves each value the way it goes.
class DataExchange {
 public:
  enum class Direction { ControlsToFields, FieldsToControls };

  DataExchange(const TemplateDialog& dialog, Direction direction)
      : dialog_(dialog), direction_(direction) {}

  // An edit's text.
  void Text(int editId, QString& field);
  // A check box: ticked is 1, clear is 0; loading ticks the box for 1 only.
  void Check(int checkBoxId, std::int32_t& field);
  // The radio group that begins at `firstButtonId`: the index of the selected button, counted
  // from 0, or -1 when none is selected; loading selects the button of that index and clears the
  // others, all of them for -1.
  void Radio(int firstButtonId, std::int32_t& field);

 private:
  const TemplateDialog& dialog_;
  Direction direction_;
};

}  // namespace velbrin::ui
