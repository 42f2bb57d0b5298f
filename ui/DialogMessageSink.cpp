#include "ui/DialogMessageSink.h"

#include <QString>
#include <string>

#include "platform/TextEncoding.h"
#include "platform/TranslateMessage.h"
#include "ui/MessagePresenter.h"

namespace velbrin::ui {

namespace {

// In the dialog's language; a message that is not valid GBK is still shown, with '?' for what
// cannot be read.
QString Shown(std::string_view gbkText) {
  return platform::GbkToUtf8(gbkText) ? QString::fromStdString(platform::TranslateMessage(gbkText))
                                      : QString::fromLocal8Bit(platform::GbkToLocale(gbkText));
}

}  // namespace

void DialogMessageSink::ShowMessage(platform::MessageKind /*kind*/, std::string_view gbkText) {
  presenter_.Show(owner_, Shown(gbkText));
}

// The text stays the one the dialog always showed; beneath it, the file and why.
void DialogMessageSink::ShowFileError(std::string_view gbkText, const std::filesystem::path& file,
                                      std::string_view reason) {
  QString detail = QString::fromStdU16String(file.u16string());
  if (!reason.empty()) {
    detail +=
        QStringLiteral("\n") + QString::fromLocal8Bit(reason.data(), qsizetype(reason.size()));
  }
  presenter_.Show(owner_, Shown(gbkText), detail);
}

void DialogMessageSink::ReportWriteFailure(const platform::WriteFailure& failure) {
  console_.ReportWriteFailure(failure);
}

}  // namespace velbrin::ui
