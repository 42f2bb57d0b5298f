#include "ui/DialogMessageSink.h"

#include <QString>
#include <string>

#include "ui/MessagePresenter.h"

namespace velbrin::ui {

namespace {

QString Shown(const platform::Message& message) {
  return QString::fromStdString(message.Rendered());
}

}  // namespace

void DialogMessageSink::ShowMessage(platform::MessageKind /*kind*/,
                                    const platform::Message& message) {
  presenter_.Show(owner_, Shown(message));
}

// The text stays the one the dialog always showed; beneath it, the file and why.
void DialogMessageSink::ShowFileError(const platform::Message& message,
                                      const std::filesystem::path& file, std::error_code reason) {
  QString detail = QString::fromStdU16String(file.u16string());
  if (reason) {
    // The C library's words, in the locale's encoding.
    detail += QStringLiteral("\n") + QString::fromLocal8Bit(reason.message());
  }
  presenter_.Show(owner_, Shown(message), detail);
}

// Told once, where the user looks: the completion box lists every output not written.
void DialogMessageSink::ReportWriteFailure(const platform::WriteFailure& /*failure*/) {}

}  // namespace velbrin::ui
