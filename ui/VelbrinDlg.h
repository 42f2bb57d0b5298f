#pragma once

#include <QIcon>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>

#include "job/Outputs.h"
#include "job/PrepareRun.h"
#include "job/RunRequest.h"
#include "job/RunSettings.h"
#include "platform/LocalTime.h"
#include "platform/Message.h"

#include "ui/TemplateDialog.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QPaintEvent;

namespace velbrin::ui {

class FileChooser;
class MessagePresenter;
class PreviewWindow;
class SystemMenu;

// Opens the About box modally and returns once it is closed. The application supplies it: the box
// is the application's, the dialog only offers it.
using AboutBoxOpener = std::function<void()>;

// The main dialog, the whole working surface: the user picks the recording and the output name,
// ticks the outputs, selects the ratio and presses "压缩" to start a run. The fields are the
// settings of the next run and always equal the controls.
class CVelbrinDlg : public TemplateDialog {
  Q_OBJECT

 public:
  // The system command of the context menu's preview item; its low four bits are the platform's.
  static constexpr int kPreviewCommand = 0x0020;
  // The check item choosing UTF-8 for the headers' comments instead of GBK.
  static constexpr int kTextEncodingCommand = 0x0030;
  // The check items trimming the silence around a clip and normalizing a quiet one.
  static constexpr int kTrimCommand = 0x0040;
  static constexpr int kNormalizeCommand = 0x0050;
  // The radio items of the player's post filter, one per value of its option, 0x10 apart.
  static constexpr int kFilterCommand = 0x0060;

  // `openAbout` must not be empty.
  CVelbrinDlg(FileChooser& chooser, MessagePresenter& messages, AboutBoxOpener openAbout,
              QWidget* parent = nullptr);
  ~CVelbrinDlg() override;

  // The system menu's commands: the About and preview items, or the platform's own.
  void OnSysCommand(int command);
  // The preview window once "预览" opened it, else nullptr.
  PreviewWindow* preview() const { return preview_; }

  // Once `stop` is requested (the session is ending), a run in progress finishes the file it is
  // writing and writes no more.
  void StopRunsWhen(std::stop_token stop) { stop_ = std::move(stop); }

  // SOURCE_DATE_EPOCH's value the program was started with (nothing: the clock), checked by each
  // "压缩" as every front end checks it; one that cannot date the headers is shown instead of
  // running.
  void DateHeadersBy(std::optional<std::string> sourceDateEpoch) {
    sourceDateEpoch_ = std::move(sourceDateEpoch);
  }

  // The dialog's data, in the order of the template's bindings. Texts are UTF-8 as Qt holds them;
  // the base name becomes GBK when a run starts.
  QString m_baseName;    // the title of the file chosen with "保存"
  QString m_outputPath;  // its full path, shown in edit 1001
  QString m_wavPath;     // the recording chosen with "打开", shown in edit 1002
  std::array<std::int32_t, kOutputCount> m_outputs{};  // each output's box, by IndexOf(output)
  std::int32_t m_ratio = -1;                           // 0 "8:4", 1 "8:2", -1 none selected
  std::int32_t m_debug = 0;
  std::int32_t m_optimal = 0;  // the "最优编码" box: the optimal encoder instead of the standard
  // The context menu's "头文件注释用 UTF-8": the encoding of the headers' comments.
  platform::TextEncoding m_textEncoding = platform::TextEncoding::Gbk;
  // The context menu's "裁去首尾静音" and "音量归一化", also ticked in the preview.
  ClipShaping m_shaping;
  // The context menu's choice of the player's post filter.
  PostFilterChoice m_filter = PostFilterChoice::Off;
  QIcon m_hIcon;

 protected:
  void DoDataExchange(DataExchange& exchange) override;
  bool OnInitDialog() override;
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ConnectHandlers();
  void AddAboutItem();
  void AddPreviewItem();
  void AddTextEncodingItem();
  void AddShapingItems();
  void AddFilterItems();
  void OnEncode();
  RunRequest RequestFromFields() const;
  std::variant<RunSettings, RequestRefusal> SettingsFromFields(const RunRequest& request) const;
  void OnOpenWav();
  void OnChooseOutput();
  void OnOptionClicked();
  void OnPaint(QPaintEvent* event);
  void OnPreview();
  void OnRecordingChosen(const QString& path);
  void OnEncoderChosen(Encoder encoder);
  void OnShapingChosen(ClipShaping shaping);
  void UpdatePreview();

  FileChooser& chooser_;
  MessagePresenter& messages_;
  AboutBoxOpener openAbout_;
  SystemMenu* systemMenu_;
  std::stop_token stop_;
  std::optional<std::string> sourceDateEpoch_;
  PreviewWindow* preview_ = nullptr;
  QAction* textEncodingItem_ = nullptr;
  QAction* trimItem_ = nullptr;
  QAction* normalizeItem_ = nullptr;
  std::vector<QAction*> filterItems_;  // in the order of the filter option's values
};

}  // namespace velbrin::ui
