#include "ui/DialogMessageSink.h"

#include <QString>
#include <string>

#include "platform/TextEncoding.h"
#include "ui/MessagePresenter.h"

namespace velbrin::ui {

void DialogMessageSink::ShowMessage(platform::MessageKind /*kind*/, std::string_view gbkText) {
  // A message that is not valid GBK is still shown, with '?' for what cannot be read.
  std::optional<std::string> utf8 = platform::GbkToUtf8(gbkText);
  presenter_.Show(owner_, utf8 ? QString::fromStdString(*utf8)
                               : QString::fromLocal8Bit(platform::GbkToLocale(gbkText)));
}

void DialogMessageSink::ReportWriteFailure(const platform::WriteFailure& failure) {
  console_.ReportWriteFailure(failure);
}

}  // namespace velbrin::ui
