#include "ui/VelbrinDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMediaDevices>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "job/Options.h"
#include "job/PostFilterNames.h"
#include "job/RunConversion.h"
#include "platform/TextEncoding.h"
#include "ui/AppResources.h"
#include "ui/DataExchange.h"
#include "ui/DialogMessageSink.h"
#include "ui/DroppedRecording.h"
#include "ui/FileChooser.h"
#include "ui/MainDialogTemplate.h"
#include "ui/MessagePresenter.h"
#include "ui/MinimizedIconOrigin.h"
#include "ui/PreviewTexts.h"
#include "ui/PreviewWindow.h"
#include "ui/ResourceIcon.h"
#include "ui/SystemMenu.h"
#ifdef VELBRIN_UI_WITH_IMPORTER
#include "import/ImportSamples.h"
#else
#include "wav/ReadWavSamples.h"
#endif

namespace velbrin::ui {
namespace {

// The controls besides the output boxes whose clicks keep the fields equal to the controls.
constexpr std::array kSettingControls{ids::kRatioFourBit, ids::kRatioTwoBit, ids::kDebug,
                                      ids::kOptimal};

// The main dialog's texts beside its template's captions share their translation context.
QString MainDialogText(const char* text) {
  return QCoreApplication::translate("MainDialog", text);
}

QString DebugToolTip() {
  return MainDialogText(QT_TRANSLATE_NOOP(
      "MainDialog", "bebug: 解码器的起始预测值以 128 (8:2 时为 154) 为基数, 不勾选则以 0 为基数"));
}

// "*.wav" first, as it always was; then what the importer reads, then everything.
QStringList RecordingFilters() {
  const QString everything =
      MainDialogText(QT_TRANSLATE_NOOP("MainDialog", "所有文件")) + QStringLiteral(" (*)");
#ifdef VELBRIN_UI_WITH_IMPORTER
  return {MainDialogText(QT_TRANSLATE_NOOP("MainDialog", "音频文件")) +
              QStringLiteral(" (*.wav *.flac *.ogg *.oga *.opus *.mp3 *.aif *.aiff *.aifc *.au "
                             "*.snd *.caf *.w64 *.rf64 *.voc)"),
          everything};
#else
  return {everything};
#endif
}

// Each chooser's title is the caption of its button; their own context, as in another language
// the title says what is chosen.
QString ChooserTitle(const char* text) {
  return QCoreApplication::translate("FileChooser", text);
}

// The context menu's words for each value of the filter option; a value without its own words
// shows its name.
QString FilterItemText(std::string_view name) {
  if (name == "off") {
    return MainDialogText(QT_TRANSLATE_NOOP("MainDialog", "后置滤波: 不用"));
  }
  if (name == "auto") {
    return MainDialogText(QT_TRANSLATE_NOOP("MainDialog", "后置滤波: 逐个录音选择"));
  }
  if (name == "on") {
    return MainDialogText(QT_TRANSLATE_NOOP("MainDialog", "后置滤波: 两点平均"));
  }
  return MainDialogText(QT_TRANSLATE_NOOP("MainDialog", "后置滤波: %1"))
      .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

FileChooserRequest WavRequest() {
  return {QStringLiteral("wav"), QStringLiteral("*.wav"), RecordingFilters(),
          ChooserTitle(QT_TRANSLATE_NOOP("FileChooser", "打开"))};
}

FileChooserRequest OutputRequest() {
  return {QStringLiteral("h"),
          QStringLiteral("*.*"),
          {},
          ChooserTitle(QT_TRANSLATE_NOOP("FileChooser", "保存"))};
}

#ifdef VELBRIN_UI_WITH_IMPORTER
const SampleReader kReader = ImportSamples;
#else
const SampleReader kReader = ReadWavSamples;
#endif

std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(path.toStdU16String());
}

}  // namespace

CVelbrinDlg::CVelbrinDlg(FileChooser& chooser, MessagePresenter& messages, AboutBoxOpener openAbout,
                         QWidget* parent)
    : TemplateDialog(MainDialogTemplate(), parent),
      m_hIcon(LoadIconResource(kApplicationIcon)),
      chooser_(chooser),
      messages_(messages),
      openAbout_(std::move(openAbout)),
      systemMenu_(new SystemMenu(this)) {
  ConnectHandlers();
}

CVelbrinDlg::~CVelbrinDlg() = default;

void CVelbrinDlg::ConnectHandlers() {
  auto button = [this](int id) { return static_cast<QAbstractButton*>(Control(id)); };
  connect(button(ids::kEncode), &QAbstractButton::clicked, this, &CVelbrinDlg::OnEncode);
  connect(button(ids::kOpenWav), &QAbstractButton::clicked, this, &CVelbrinDlg::OnOpenWav);
  connect(button(ids::kChooseOutput), &QAbstractButton::clicked, this,
          &CVelbrinDlg::OnChooseOutput);
  connect(button(ids::kPreview), &QAbstractButton::clicked, this, &CVelbrinDlg::OnPreview);
  for (const OutputRow& row : kOutputs) {
    connect(button(OutputBoxId(row.output)), &QAbstractButton::clicked, this,
            &CVelbrinDlg::OnOptionClicked);
  }
  for (int id : kSettingControls) {
    connect(button(id), &QAbstractButton::clicked, this, &CVelbrinDlg::OnOptionClicked);
  }
  connect(systemMenu_, &SystemMenu::commandChosen, this, &CVelbrinDlg::OnSysCommand);
  // The caption's help key stands in for the system menu's item where the menu is out of reach.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] { OnSysCommand(kAboutCommand); });
}

void CVelbrinDlg::DoDataExchange(DataExchange& exchange) {
  exchange.Text(ids::kOutputPath, m_outputPath);
  exchange.Text(ids::kWavPath, m_wavPath);
  for (const OutputRow& row : kOutputs) {
    exchange.Check(OutputBoxId(row.output), m_outputs[IndexOf(row.output)]);
  }
  exchange.Radio(ids::kRatioFourBit, m_ratio);
  exchange.Check(ids::kDebug, m_debug);
  exchange.Check(ids::kOptimal, m_optimal);
}

bool CVelbrinDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  AddAboutItem();
  AddPreviewItem();
  AddTextEncodingItem();
  AddShapingItems();
  AddFilterItems();
  setWindowIcon(m_hIcon);
  // A drop anywhere on the dialog reaches it, the path fields included, which would take drops
  // of their own but ignore them while disabled.
  setAcceptDrops(true);
  for (int id : {ids::kWavPath, ids::kOutputPath}) {
    Control(id)->setAcceptDrops(false);
  }
  // Only the bare box shows, so it says what it does when the pointer rests on it.
  Control(ids::kDebug)->setToolTip(DebugToolTip());

  for (const OutputRow& row : kOutputs) {
    m_outputs[IndexOf(row.output)] = row.byDefault ? 1 : 0;
  }
  m_ratio = 0;
  m_debug = 1;
  m_optimal = 0;
  CopyFieldsToControls();
  return true;
}

void CVelbrinDlg::AddAboutItem() {
  const QString text = LoadStringResource(kAboutItemString);
  if (text.isEmpty()) {
    return;
  }
  systemMenu_->AppendSeparator();
  systemMenu_->AppendItem(kAboutCommand, text);
}

void CVelbrinDlg::AddPreviewItem() {
  systemMenu_->AppendItem(kPreviewCommand, Text(PreviewText::MenuItem));
}

// Not remembered: every start writes GBK comments, as the headers always had them.
void CVelbrinDlg::AddTextEncodingItem() {
  textEncodingItem_ = systemMenu_->AppendItem(
      kTextEncodingCommand, MainDialogText(QT_TRANSLATE_NOOP("MainDialog", "头文件注释用 UTF-8")));
  textEncodingItem_->setCheckable(true);
  textEncodingItem_->setChecked(m_textEncoding == platform::TextEncoding::Utf8);
}

// Off at every start, as the runs always coded the recording as read.
void CVelbrinDlg::AddShapingItems() {
  trimItem_ = systemMenu_->AppendItem(kTrimCommand, Text(PreviewText::Trim));
  normalizeItem_ = systemMenu_->AppendItem(kNormalizeCommand, Text(PreviewText::Normalize));
  for (QAction* item : {trimItem_, normalizeItem_}) {
    item->setCheckable(true);
  }
  trimItem_->setChecked(m_shaping.trim);
  normalizeItem_->setChecked(m_shaping.normalize);
}

// One radio item per value of the filter option, as the options table lists them; off at every
// start, as the runs always played the clip unfiltered.
void CVelbrinDlg::AddFilterItems() {
  auto* group = new QActionGroup(this);
  const std::vector<std::string_view> names = RowOf(OptionSetting::Filter).choices();
  for (std::size_t i = 0; i < names.size(); ++i) {
    QAction* item = systemMenu_->AppendItem(kFilterCommand + 0x10 * static_cast<int>(i),
                                            FilterItemText(names[i]));
    item->setCheckable(true);
    item->setChecked(PostFilterChoiceFromName(names[i]) == m_filter);
    group->addAction(item);
    filterItems_.push_back(item);
  }
}

void CVelbrinDlg::OnSysCommand(int command) {
  // The low four bits of a system command are the platform's own.
  if ((command & ~0xF) == kAboutCommand) {
    openAbout_();
    return;
  }
  if ((command & ~0xF) == kPreviewCommand) {
    OnPreview();
    return;
  }
  // The item has toggled its check mark before it sends the command.
  if ((command & ~0xF) == kTextEncodingCommand && textEncodingItem_ != nullptr) {
    m_textEncoding =
        textEncodingItem_->isChecked() ? platform::TextEncoding::Utf8 : platform::TextEncoding::Gbk;
    return;
  }
  const int item = command & ~0xF;
  if ((item == kTrimCommand || item == kNormalizeCommand) && trimItem_ != nullptr) {
    OnShapingChosen({trimItem_->isChecked(), normalizeItem_->isChecked()});
    return;
  }
  const int filterItem = (item - kFilterCommand) / 0x10;
  if (item >= kFilterCommand && filterItem < static_cast<int>(filterItems_.size())) {
    const std::vector<std::string_view> names = RowOf(OptionSetting::Filter).choices();
    m_filter =
        PostFilterChoiceFromName(names[static_cast<std::size_t>(filterItem)]).value_or(m_filter);
    UpdatePreview();
    return;
  }
  if (command == SystemMenu::kCloseCommand) {
    close();
  }
}

void CVelbrinDlg::OnOptionClicked() {
  CopyControlsToFields();
  UpdatePreview();
}

void CVelbrinDlg::OnOpenWav() {
  std::optional<FileChoice> choice = chooser_.ChooseFile(this, WavRequest());
  if (!choice) {
    return;
  }
  OnRecordingChosen(choice->fullPath);
}

void CVelbrinDlg::OnRecordingChosen(const QString& path) {
  m_wavPath = path;
  CopyFieldsToControls();
  UpdatePreview();
}

// Not modal: the dialog stays usable, and each change of its settings reaches the preview.
void CVelbrinDlg::OnPreview() {
  if (preview_ == nullptr) {
    preview_ = new PreviewWindow(kReader, QMediaDevices::defaultAudioOutput(), this);
    connect(preview_, &PreviewWindow::recordingDropped, this, &CVelbrinDlg::OnRecordingChosen);
    connect(preview_, &PreviewWindow::encoderChosen, this, &CVelbrinDlg::OnEncoderChosen);
    connect(preview_, &PreviewWindow::shapingChosen, this, &CVelbrinDlg::OnShapingChosen);
  }
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
  UpdatePreview();
}

void CVelbrinDlg::OnEncoderChosen(Encoder encoder) {
  m_optimal = encoder == Encoder::Optimal ? 1 : 0;
  CopyFieldsToControls();
  UpdatePreview();
}

void CVelbrinDlg::OnShapingChosen(ClipShaping shaping) {
  m_shaping = shaping;
  trimItem_->setChecked(shaping.trim);
  normalizeItem_->setChecked(shaping.normalize);
  UpdatePreview();
}

void CVelbrinDlg::UpdatePreview() {
  if (preview_ == nullptr || !preview_->isVisible()) {
    return;
  }
  // A name a run would refuse still previews, named by the prefixes alone: a name without a GBK
  // form names no array, and the preview shows the figures all the same.
  RunRequest request = RequestFromFields();
  request.date.reset();  // the preview writes no header
  std::variant<RunSettings, RequestRefusal> settings = SettingsFromFields(request);
  if (std::holds_alternative<RequestRefusal>(settings)) {
    request.name.reset();
    settings = SettingsFromFields(request);
  }
  if (const RunSettings* usable = std::get_if<RunSettings>(&settings)) {
    preview_->SetSettings(*usable);
  }
}

void CVelbrinDlg::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedRecording(event->mimeData())) {
    event->acceptProposedAction();
  }
}

void CVelbrinDlg::dropEvent(QDropEvent* event) {
  if (std::optional<QString> path = DroppedRecording(event->mimeData())) {
    event->acceptProposedAction();
    OnRecordingChosen(*path);
  }
}

// The chosen file is neither created nor opened: it gives the base name and the output folder.
void CVelbrinDlg::OnChooseOutput() {
  std::optional<FileChoice> choice = chooser_.ChooseFile(this, OutputRequest());
  if (!choice) {
    return;
  }
  m_outputPath = choice->fullPath;
  m_baseName = choice->title;
  CopyFieldsToControls();
  UpdatePreview();  // the base name names the arrays of its warnings
}

void CVelbrinDlg::OnEncode() {
  CopyControlsToFields();
  std::variant<RunSettings, RequestRefusal> settings = SettingsFromFields(RequestFromFields());
  DialogMessageSink sink(messages_, this);
  if (const RequestRefusal* refusal = std::get_if<RequestRefusal>(&settings)) {
    if (refusal->field == RequestField::Date) {
      sink.ShowMessage(platform::MessageKind::Error, refusal->message);
      return;
    }
    messages_.Show(this,
                   refusal->nameProblem == BaseNameProblem::NoGbkForm
                       ? MainDialogText(QT_TRANSLATE_NOOP("MainDialog", "文件名无法用GBK表示: %1"))
                             .arg(m_baseName)
                       : QString::fromStdString(refusal->message.Rendered()));
    return;
  }
  RunConversion(std::get<RunSettings>(settings), sink, kReader, RunControl{stop_});
}

// What the fields ask for. An empty base name stays the dialog's: the outputs are then named by
// their prefixes alone, as the original's were.
RunRequest CVelbrinDlg::RequestFromFields() const {
  RunRequest request;
  request.recordings = {ToPath(m_wavPath)};
  if (!m_baseName.isEmpty()) {
    request.name = m_baseName.toStdString();
  }
  // Without an output file the job writes beside the recording.
  if (!m_outputPath.isEmpty()) {
    request.outputFolder = ToPath(QFileInfo(m_outputPath).absolutePath());
  }
  // The group's index is the ratio's number; the run refuses one that is neither (-1: none).
  request.ratio = static_cast<RatioMode>(m_ratio);
  // The switch's low byte counts, as the codecs' 8-bit option always took it.
  request.debug = (m_debug & 0xff) != 0;
  request.encoder = m_optimal == 1 ? Encoder::Optimal : Encoder::Standard;
  request.shaping = m_shaping;
  request.filter = m_filter;
  request.textEncoding = m_textEncoding;
  request.date = sourceDateEpoch_;
  return request;
}

// The run's settings by the rules every front end shares, or why not; the outputs are the
// boxes'.
std::variant<RunSettings, RequestRefusal> CVelbrinDlg::SettingsFromFields(
    const RunRequest& request) const {
  std::variant<PreparedRun, RequestRefusal> prepared = PrepareRun(request);
  if (RequestRefusal* refusal = std::get_if<RequestRefusal>(&prepared)) {
    return std::move(*refusal);
  }
  PreparedRun& run = std::get<PreparedRun>(prepared);
  RunSettings settings = std::move(run.settings);
  settings.wavPath = request.recordings.front();
  settings.baseName = run.baseName.value_or(platform::FileText::In(m_textEncoding, {}));
  settings.outputs = OutputSet::None();
  for (const OutputRow& row : kOutputs) {
    settings.outputs.Set(row.output, m_outputs[IndexOf(row.output)] == 1);
  }
  return settings;
}

void CVelbrinDlg::paintEvent(QPaintEvent* event) {
  OnPaint(event);
}

// A window manager that paints minimised windows gets the icon centred in the client area.
void CVelbrinDlg::OnPaint(QPaintEvent* event) {
  if (!isMinimized()) {
    TemplateDialog::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const int side = style()->pixelMetric(QStyle::PM_LargeIconSize);
  const QSize iconSize(side, side);
  m_hIcon.paint(&painter, QRect(MinimizedIconOrigin(size(), iconSize), iconSize));
}

}  // namespace velbrin::ui
