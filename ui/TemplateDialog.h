#pragma once

#include <QDialog>
#include <map>
#include <span>

#include "ui/DialogTemplate.h"
#include "ui/DialogUnits.h"

class QButtonGroup;
class QKeyEvent;
class QPushButton;
class QShowEvent;

namespace velbrin::ui {

class DataExchange;

// A modal dialog built from a template: its controls are laid out in dialog units converted with
// the dialog font's metrics and are reached by their numbers. It brings the defaults that its
// subclasses rely on: command 1 (the button numbered 1, or Enter when no push button has the
// focus) copies the controls into the fields and ends the dialog with 1; Esc and the close box
// end it with 2 and copy nothing.
class TemplateDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
  ~TemplateDialog() override;

  // The control numbered `id`, or nullptr.
  QWidget* Control(int id) const;
  // The radio group whose first button is `firstButtonId`, each button's id its index; or nullptr.
  QButtonGroup* RadioGroup(int firstButtonId) const;

  void CopyControlsToFields();
  void CopyFieldsToControls();

 protected:
  // Names the bindings between controls and fields; binds nothing here.
  virtual void DoDataExchange(DataExchange& exchange);
  // Runs once, before the dialog is first shown. True puts the focus on the first control with a
  // tab stop.
  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  void accept() override;
  void reject() override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* CreateControl(const ControlTemplate& control);
  void Register(const ControlTemplate& control, QWidget* widget);
  void RegisterPushButton(const ControlTemplate& control, QPushButton* button);
  void AddToRadioGroup(const ControlTemplate& control, QWidget* widget);
  void FocusFirstTabStop();

  std::span<const ControlTemplate> controls_;
  const char* textContext_;
  DialogBaseUnits units_;
  std::map<int, QWidget*> controlsById_;
  std::map<int, QButtonGroup*> radioGroups_;
  QButtonGroup* openRadioGroup_ = nullptr;  // while the template walk is inside a radio group
  QPushButton* defaultButton_ = nullptr;
  bool initialised_ = false;
};

}  // namespace velbrin::ui
