#include "ui/TemplateDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <string>

#include "platform/Version.h"
#include "ui/DataExchange.h"
#include "ui/DialogFont.h"
#include "ui/ResourceIcon.h"

namespace velbrin::ui {
namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* CreatePushButton(const ControlTemplate& control, const QString& caption,
                              QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  // Enter is the dialog's to route (see keyPressEvent); Qt would otherwise make the first push
  // button the default one.
  button->setAutoDefault(false);
  button->setDefault(control.kind == ControlKind::DefaultPushButton);
  return button;
}

QLineEdit* CreateEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setFrame(true);
  return edit;
}

QLabel* CreateLabel(const QString& caption, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(caption);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QLabel* CreateIcon(const ControlTemplate& control, const QRect& pixels, QWidget* parent) {
  auto* label = new QLabel(parent);
  const int side = std::min(pixels.width(), pixels.height());
  label->setPixmap(LoadIconResource(control.iconResource).pixmap(side, side));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QGroupBox* CreateGroupBox(const QString& caption, QWidget* parent) {
  auto* box = new QGroupBox(caption, parent);
  // Only a frame: the controls it surrounds are its siblings and must stay on top and clickable.
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->lower();
  return box;
}

QWidget* NewWidget(const ControlTemplate& control, const QString& caption, const QRect& pixels,
                   QWidget* parent) {
  switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
      return CreatePushButton(control, caption, parent);
    case ControlKind::Edit:
      return CreateEdit(parent);
    case ControlKind::Label:
      return CreateLabel(caption, parent);
    case ControlKind::CheckBox:
      return new QCheckBox(caption, parent);
    case ControlKind::RadioButton:
      return new QRadioButton(caption, parent);
    case ControlKind::GroupBox:
      return CreateGroupBox(caption, parent);
    case ControlKind::Icon:
      return CreateIcon(control, pixels, parent);
  }
  return new QWidget(parent);
}

// A caption in the dialog's language: the template holds the original, the translation its other
// form. The release's version is filled in after translating, so that no key names it.
QString Translated(const char* context, std::string_view caption) {
  const std::string source(caption);
  return QCoreApplication::translate(context, source.c_str())
      .replace(QStringLiteral("{version}"), Utf8(platform::kShortVersion));
}

bool TakesFocus(ControlKind kind) {
  return kind != ControlKind::Label && kind != ControlKind::GroupBox && kind != ControlKind::Icon;
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent),
      controls_(dialogTemplate.controls),
      textContext_(dialogTemplate.textContext) {
  // A caption with the system menu and the close box, no minimise or maximise box. Window
  // managers keep dialog windows off the taskbar, so a main dialog is made a plain window.
  const Qt::WindowType type = dialogTemplate.ownTaskbarButton ? Qt::Window : Qt::Dialog;
  setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(Translated(textContext_, dialogTemplate.caption));
  setFont(DialogFont(Utf8(dialogTemplate.fontFace), dialogTemplate.fontPoints));
  units_ = BaseUnitsOf(fontMetrics());
  setFixedSize(ToPixels(dialogTemplate.width, dialogTemplate.height, units_));

  // Created in template order, which makes it the order of the Tab key.
  for (const ControlTemplate& control : controls_) {
    Register(control, CreateControl(control));
  }
}

TemplateDialog::~TemplateDialog() = default;

QWidget* TemplateDialog::CreateControl(const ControlTemplate& control) {
  const QRect pixels = ToPixels(control.rect, units_);
  QWidget* widget = NewWidget(control, Translated(textContext_, control.caption), pixels, this);
  widget->setGeometry(pixels);
  widget->setEnabled(!control.style.disabled);
  if (TakesFocus(control.kind)) {
    widget->setFocusPolicy(control.style.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
  return widget;
}

void TemplateDialog::Register(const ControlTemplate& control, QWidget* widget) {
  if (control.id != kNoControlId) {
    controlsById_[control.id] = widget;
  }
  auto* button = qobject_cast<QPushButton*>(widget);
  if (button != nullptr) {
    RegisterPushButton(control, button);
  }
  AddToRadioGroup(control, widget);
}

// The buttons numbered 1 and 2 carry the two commands that end a dialog.
void TemplateDialog::RegisterPushButton(const ControlTemplate& control, QPushButton* button) {
  if (control.kind == ControlKind::DefaultPushButton && defaultButton_ == nullptr) {
    defaultButton_ = button;
  }
  if (control.id == kOkCommand) {
    connect(button, &QPushButton::clicked, this, [this] { OnOK(); });
  } else if (control.id == kCancelCommand) {
    connect(button, &QPushButton::clicked, this, [this] { OnCancel(); });
  }
}

// A group is a run of radio buttons, begun by one that starts a group or follows another kind of
// control.
void TemplateDialog::AddToRadioGroup(const ControlTemplate& control, QWidget* widget) {
  if (control.kind != ControlKind::RadioButton) {
    openRadioGroup_ = nullptr;
    return;
  }
  if (openRadioGroup_ == nullptr || control.style.startsGroup) {
    openRadioGroup_ = new QButtonGroup(this);
    radioGroups_[control.id] = openRadioGroup_;
  }
  auto* button = static_cast<QRadioButton*>(widget);
  openRadioGroup_->addButton(button, static_cast<int>(openRadioGroup_->buttons().size()));
}

QWidget* TemplateDialog::Control(int id) const {
  auto found = controlsById_.find(id);
  return found == controlsById_.end() ? nullptr : found->second;
}

QButtonGroup* TemplateDialog::RadioGroup(int firstButtonId) const {
  auto found = radioGroups_.find(firstButtonId);
  return found == radioGroups_.end() ? nullptr : found->second;
}

void TemplateDialog::CopyControlsToFields() {
  DataExchange exchange(*this, DataExchange::Direction::ControlsToFields);
  DoDataExchange(exchange);
}

void TemplateDialog::CopyFieldsToControls() {
  DataExchange exchange(*this, DataExchange::Direction::FieldsToControls);
  DoDataExchange(exchange);
}

void TemplateDialog::DoDataExchange(DataExchange& /*exchange*/) {}

bool TemplateDialog::OnInitDialog() {
  CopyFieldsToControls();
  return true;
}

void TemplateDialog::OnOK() {
  CopyControlsToFields();
  done(kOkCommand);
}

void TemplateDialog::OnCancel() {
  done(kCancelCommand);
}

void TemplateDialog::accept() {
  OnOK();
}

void TemplateDialog::reject() {
  OnCancel();
}

void TemplateDialog::showEvent(QShowEvent* event) {
  if (!initialised_) {
    initialised_ = true;
    if (OnInitDialog()) {
      FocusFirstTabStop();
    }
  }
  QDialog::showEvent(event);
}

void TemplateDialog::FocusFirstTabStop() {
  for (const ControlTemplate& control : controls_) {
    QWidget* widget = Control(control.id);
    if (control.style.tabStop && widget != nullptr && widget->isEnabled()) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

// Enter presses the push button that has the focus, else the default push button, else it is
// command 1.
void TemplateDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QDialog::keyPressEvent(event);
    return;
  }
  auto* focused = qobject_cast<QPushButton*>(focusWidget());
  QPushButton* target = focused != nullptr && focused->isEnabled() ? focused : defaultButton_;
  if (target != nullptr) {
    target->click();
  } else {
    OnOK();
  }
}

}  // namespace velbrin::ui
