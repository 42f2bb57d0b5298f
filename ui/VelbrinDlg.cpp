#include "ui/VelbrinDlg.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "job/RunConversion.h"
#include "platform/TextEncoding.h"
#include "ui/AppResources.h"
#include "ui/DataExchange.h"
#include "ui/DialogMessageSink.h"
#include "ui/FileChooser.h"
#include "ui/MainDialogTemplate.h"
#include "ui/MessagePresenter.h"
#include "ui/MinimizedIconOrigin.h"
#include "ui/ResourceIcon.h"
#include "ui/SystemMenu.h"
#ifdef VELBRIN_UI_WITH_IMPORTER
#include "import/ImportSamples.h"
#else
#include "wav/ReadWavSamples.h"
#endif

namespace velbrin::ui {
namespace {

// The controls whose clicks keep the fields equal to the controls.
constexpr std::array kOptionControls{
    ids::kWavHeader,     ids::kWavPlot,      ids::kAdpcmHeader, ids::kPcmHeader,
    ids::kAdpcmPlot,     ids::kPcmPlot,      ids::kAdpcm4Plot,  ids::kAdpcm4Header,
    ids::kListeningCopy, ids::kRatioFourBit, ids::kRatioTwoBit, ids::kDebug,
};

const FileChooserRequest kWavRequest{QStringLiteral("wav"), QStringLiteral("*.wav")};
const FileChooserRequest kOutputRequest{QStringLiteral("h"), QStringLiteral("*.*")};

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
  for (int id : kOptionControls) {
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
  exchange.Check(ids::kWavHeader, m_wavHeader);
  exchange.Check(ids::kAdpcmHeader, m_adpcmHeader);
  exchange.Check(ids::kPcmHeader, m_pcmHeader);
  exchange.Check(ids::kWavPlot, m_wavPlot);
  exchange.Check(ids::kAdpcmPlot, m_adpcmPlot);
  exchange.Check(ids::kPcmPlot, m_pcmPlot);
  exchange.Check(ids::kAdpcm4Header, m_adpcm4Header);
  exchange.Check(ids::kAdpcm4Plot, m_adpcm4Plot);
  exchange.Check(ids::kListeningCopy, m_listeningCopy);
  exchange.Radio(ids::kRatioFourBit, m_ratio);
  exchange.Check(ids::kDebug, m_debug);
}

bool CVelbrinDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  AddAboutItem();
  setWindowIcon(m_hIcon);

  m_wavHeader = 0;
  m_wavPlot = 0;
  m_pcmHeader = 0;
  m_pcmPlot = 0;
  m_adpcmHeader = 1;
  m_adpcmPlot = 0;
  m_adpcm4Header = 0;
  m_adpcm4Plot = 0;
  m_listeningCopy = 1;
  m_ratio = 0;
  m_debug = 1;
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

void CVelbrinDlg::OnSysCommand(int command) {
  // The low four bits of a system command are the platform's own.
  if ((command & ~0xF) == kAboutCommand) {
    openAbout_();
    return;
  }
  if (command == SystemMenu::kCloseCommand) {
    close();
  }
}

void CVelbrinDlg::OnOptionClicked() {
  CopyControlsToFields();
}

void CVelbrinDlg::OnOpenWav() {
  std::optional<FileChoice> choice = chooser_.ChooseFile(this, kWavRequest);
  if (!choice) {
    return;
  }
  m_wavPath = choice->fullPath;
  CopyFieldsToControls();
}

// The chosen file is neither created nor opened: it gives the base name and the output folder.
void CVelbrinDlg::OnChooseOutput() {
  std::optional<FileChoice> choice = chooser_.ChooseFile(this, kOutputRequest);
  if (!choice) {
    return;
  }
  m_outputPath = choice->fullPath;
  m_baseName = choice->title;
  CopyFieldsToControls();
}

void CVelbrinDlg::OnEncode() {
  CopyControlsToFields();
  std::optional<std::string> baseName = platform::Utf8ToGbk(m_baseName.toStdString());
  if (!baseName) {
    messages_.Show(this, QStringLiteral("文件名无法用GBK表示: %1").arg(m_baseName));
    return;
  }
  DialogMessageSink sink(messages_, this);
  RunConversion(SettingsFromFields(std::move(*baseName)), sink, kReader);
}

RunSettings CVelbrinDlg::SettingsFromFields(std::string gbkBaseName) const {
  RunSettings settings;
  settings.wavPath = ToPath(m_wavPath);
  settings.baseName = std::move(gbkBaseName);
  // Without an output file the job writes beside the recording.
  if (!m_outputPath.isEmpty()) {
    settings.outputFolder = ToPath(QFileInfo(m_outputPath).absolutePath());
  }
  settings.ratio = m_ratio;
  settings.debug = m_debug;
  settings.wavHeader = m_wavHeader;
  settings.wavPlot = m_wavPlot;
  settings.adpcmHeader = m_adpcmHeader;
  settings.adpcmPlot = m_adpcmPlot;
  settings.pcmHeader = m_pcmHeader;
  settings.pcmPlot = m_pcmPlot;
  settings.adpcm4Header = m_adpcm4Header;
  settings.adpcm4Plot = m_adpcm4Plot;
  settings.listeningCopy = m_listeningCopy;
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
