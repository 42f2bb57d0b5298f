#include "ui/PreviewWindow.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "job/ArrayWarnings.h"
#include "job/ConversionNote.h"
#include "job/Outputs.h"
#include "job/SignalToNoise.h"
#include "platform/TextEncoding.h"
#include "ui/DroppedRecording.h"
#include "ui/FiguresWorker.h"
#include "ui/KeyHints.h"
#include "ui/PreviewPlayer.h"
#include "ui/PreviewTexts.h"
#include "ui/WaveformView.h"

namespace velbrin::ui {
namespace {

using Track = PlaybackSource::Track;

// Silent unless asked for (QT_LOGGING_RULES="velbrin.preview.debug=true"): a script that drives
// the program, as scripts/screenshots.sh does, learns when the figures are on screen.
Q_LOGGING_CATEGORY(lcPreview, "velbrin.preview", QtInfoMsg)

constexpr std::array kTracks{Track::Input, Track::Decoded};
constexpr std::array kRatios{RatioMode::FourBit, RatioMode::TwoBit};

// A message of the core, in the language of the messages as the rest of the program shows them.
QString Shown(const platform::Message& message) {
  return QString::fromStdString(message.Rendered());
}

QString DecibelText(double db) {
  return std::isinf(db) ? Text(PreviewText::SnrInfinite)
                        : Text(PreviewText::SnrDb).arg(db, 0, 'f', 2);
}

// The widest text a table's cell can show, the chosen one's in bold, so that no figure is cut:
// the table keeps that width whatever it shows.
int WidestCellWidth(QFont font) {
  font.setBold(true);
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QString& figure :
       {Text(PreviewText::SnrDb).arg(-100.0, 0, 'f', 2), Text(PreviewText::SnrInfinite)}) {
    const QString cell =
        Text(PreviewText::ChosenMark).arg(Text(PreviewText::SnrCell).arg(figure, figure));
    for (const QString& line : cell.split(QLatin1Char('\n'))) {
      widest = std::max(widest, metrics.horizontalAdvance(line));
    }
  }
  return widest;
}

QString SecondsText(std::size_t samples) {
  return QString::number(double(samples) / kPlaybackRate, 'f', 3);
}

QByteArray Bytes(std::span<const std::uint8_t> samples) {
  return QByteArray(reinterpret_cast<const char*>(samples.data()),
                    static_cast<qsizetype>(samples.size()));
}

RatioMode KnownRatio(RatioMode ratio) {
  return IsKnownRatio(ratio) ? ratio : RatioMode::FourBit;
}

}  // namespace

PreviewWindow::PreviewWindow(SampleReader reader, QAudioDevice device, QWidget* parent)
    : QWidget(parent, Qt::Window),
      worker_(new FiguresWorker(std::move(reader), this)),
      player_(new PreviewPlayer(std::move(device), this)) {
  setWindowTitle(Text(PreviewText::WindowTitle));
  setAcceptDrops(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(BuildFigures());
  view_ = new WaveformView(this);
  layout->addWidget(view_, 1);
  scrollBar_ = new QScrollBar(Qt::Horizontal, this);
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(scrollBar_);
  auto* under = new QHBoxLayout;
  // Long lines wrap rather than widen the window past its default size.
  selection_ = new QLabel(this);
  selection_->setWordWrap(true);
  under->addWidget(selection_, 1);
  auto* help = new QLabel(KeyHintText(Text(PreviewText::KeyHelp)), this);
  help->setEnabled(false);
  help->setWordWrap(true);
  help->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  under->addWidget(help, 1);
  layout->addLayout(under);
  layout->addLayout(BuildPlayControls());
  AddShortcuts();

  connect(worker_, &FiguresWorker::progressed, this, &PreviewWindow::OnProgress);
  connect(worker_, &FiguresWorker::finished, this, &PreviewWindow::OnFinished);
  connect(view_, &WaveformView::rangeChanged, this, &PreviewWindow::OnRangeChanged);
  connect(view_, &WaveformView::selectionChanged, this, &PreviewWindow::ShowSelection);
  connect(scrollBar_, &QScrollBar::valueChanged, this,
          [this](int value) { view_->ScrollTo(static_cast<std::size_t>(value)); });
  connect(player_, &PreviewPlayer::positionChanged, view_, &WaveformView::SetPlayPosition);
  connect(optimal_, &QCheckBox::clicked, this,
          [this](bool on) { emit encoderChosen(on ? Encoder::Optimal : Encoder::Standard); });
  for (QCheckBox* box : {trim_, normalize_}) {
    connect(box, &QCheckBox::clicked, this, [this] {
      emit shapingChosen({trim_->isChecked(), normalize_->isChecked()});
    });
  }
  resize(900, 620);
  ClearFigures();
  ShowStatus(Text(PreviewText::NoRecording));
}

PreviewWindow::~PreviewWindow() = default;

QLayout* PreviewWindow::BuildFigures() {
  auto* figures = new QHBoxLayout;
  auto* facts = new QVBoxLayout;
  length_ = new QLabel(this);
  arrays_ = new QLabel(this);
  notes_ = new QLabel(this);
  notes_->setWordWrap(true);
  optimal_ = new QCheckBox(Text(PreviewText::OptimalEncoder), this);
  optimal_->setToolTip(Text(PreviewText::OptimalEncoderTip));
  optimal_->setFocusPolicy(Qt::NoFocus);
  facts->addWidget(length_);
  facts->addWidget(arrays_);
  facts->addWidget(optimal_);
  trim_ = new QCheckBox(Text(PreviewText::Trim), this);
  trim_->setToolTip(Text(PreviewText::TrimTip));
  normalize_ = new QCheckBox(Text(PreviewText::Normalize), this);
  normalize_->setToolTip(Text(PreviewText::NormalizeTip));
  for (QCheckBox* box : {trim_, normalize_}) {
    box->setFocusPolicy(Qt::NoFocus);
    facts->addWidget(box);
  }
  facts->addWidget(notes_, 1);
  figures->addLayout(facts, 1);

  auto* table = new QGridLayout;
  table->setHorizontalSpacing(18);
  table->addWidget(new QLabel(Text(PreviewText::SnrTitle), this), 0, 0);
  table->addWidget(new QLabel(Text(PreviewText::EncoderStandard), this), 0, 1);
  table->addWidget(new QLabel(Text(PreviewText::EncoderOptimal), this), 0, 2);
  table->addWidget(new QLabel(Text(PreviewText::RatioFourBit), this), 1, 0);
  table->addWidget(new QLabel(Text(PreviewText::RatioTwoBit), this), 2, 0);
  for (std::size_t i = 0; i < kCombinations.size(); ++i) {
    snrCells_[i] = new QLabel(this);
    snrCells_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    snrCells_[i]->setMinimumWidth(WidestCellWidth(snrCells_[i]->font()));
    table->addWidget(snrCells_[i], 1 + static_cast<int>(i / 2), 1 + static_cast<int>(i % 2));
  }
  figures->addLayout(table);
  return figures;
}

QLayout* PreviewWindow::BuildPlayControls() {
  auto* row = new QHBoxLayout;
  playButtons_[0] = new QPushButton(Text(PreviewText::PlayInput), this);
  playButtons_[1] = new QPushButton(Text(PreviewText::PlayDecoded), this);
  stopButton_ = new QPushButton(Text(PreviewText::Stop), this);
  for (Track track : kTracks) {
    QPushButton* button = playButtons_[static_cast<std::size_t>(track)];
    connect(button, &QPushButton::clicked, this, [this, track] { Play(track); });
    row->addWidget(button);
  }
  connect(stopButton_, &QPushButton::clicked, player_, &PreviewPlayer::Stop);
  row->addWidget(stopButton_);
  // Without a device to play on, nothing plays; the tooltips, and a note beside the buttons that
  // needs no pointer over them, say why.
  const std::optional<QString> whyNot = player_->whyNot();
  for (QPushButton* button : {playButtons_[0], playButtons_[1], stopButton_}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(!whyNot);
    button->setToolTip(whyNot.value_or(QString()));
  }
  noPlayback_ = new QLabel(whyNot.value_or(QString()), this);
  noPlayback_->setVisible(whyNot.has_value());
  noPlayback_->setWordWrap(true);
  row->addWidget(noPlayback_, 1);
  row->addStretch(1);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, kFigureSteps);
  progress_->setMaximumWidth(120);
  progress_->setTextVisible(false);
  row->addWidget(progress_);
  status_ = new QLabel(this);
  row->addWidget(status_);
  return row;
}

void PreviewWindow::AddShortcuts() {
  auto add = [this](QKeySequence keys, auto action) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, action);
  };
  add(QKeySequence(Qt::Key_Space), [this] { PlayOrStop(); });
  add(QKeySequence(Qt::Key_A), [this] { ChooseTrack(Track::Input); });
  add(QKeySequence(Qt::Key_B), [this] { ChooseTrack(Track::Decoded); });
  add(QKeySequence::ZoomIn, [this] { view_->ZoomInAtCentre(); });
  add(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { view_->ZoomInAtCentre(); });
  add(QKeySequence::ZoomOut, [this] { view_->ZoomOutAtCentre(); });
  add(QKeySequence(Qt::Key_Left), [this] { view_->Step(-1); });
  add(QKeySequence(Qt::Key_Right), [this] { view_->Step(1); });
  add(QKeySequence(Qt::Key_Home), [this] { view_->ScrollToStart(); });
  add(QKeySequence(Qt::Key_End), [this] { view_->ScrollToEnd(); });
}

void PreviewWindow::SetSettings(const RunSettings& settings) {
  settings_ = settings;
  optimal_->setChecked(settings.encoder == Encoder::Optimal);
  trim_->setChecked(settings.shaping.trim);
  normalize_->setChecked(settings.shaping.normalize);
  if (settings.wavPath.empty()) {
    worker_->Cancel();
    requested_.reset();
    figures_.reset();
    ClearFigures();
    ShowStatus(Text(PreviewText::NoRecording));
    return;
  }
  FiguresRequest request{settings.wavPath, settings.debug, settings.shaping};
  if (request != requested_) {
    requested_ = request;
    progress_->setValue(0);
    progress_->show();
    ShowStatus(Text(PreviewText::Computing));
    worker_->Start(std::move(request));
    return;
  }
  if (!worker_->Busy()) {
    ShowChosen();
  }
}

bool PreviewWindow::Busy() const {
  return worker_->Busy();
}

void PreviewWindow::OnProgress(int stepsDone) {
  progress_->setValue(stepsDone);
}

void PreviewWindow::OnFinished(std::shared_ptr<const PreviewFigures> figures) {
  figures_ = std::move(figures);
  progress_->hide();
  ShowFigures();
  ShowChosen();
  qCDebug(lcPreview, "figures shown");
  emit figuresShown();
}

void PreviewWindow::ClearFigures() {
  player_->SetTracks({}, {});
  view_->SetSignals({}, {});
  length_->clear();
  arrays_->clear();
  notes_->clear();
  for (QLabel* cell : snrCells_) {
    cell->setText(QStringLiteral("—"));
  }
  progress_->hide();
}

void PreviewWindow::ShowStatus(const QString& text) {
  status_->setText(text);
}

void PreviewWindow::ShowFigures() {
  if (!figures_->read.ok()) {
    ClearFigures();
    ShowStatus(Shown(figures_->read.message));
    return;
  }
  ShowStatus({});
  const std::size_t count = figures_->input.size();
  length_->setText(Text(PreviewText::SampleCount).arg(count).arg(SecondsText(count)));
  const auto count32 = static_cast<std::uint32_t>(count);
  arrays_->setText(Text(PreviewText::ArrayBytes)
                       .arg(WholePackedBytes(count32, RatioMode::FourBit))
                       .arg(WholePackedBytes(count32, RatioMode::TwoBit)));
  QStringList notes;
  if (const auto& conversion = figures_->read.conversion) {
    notes.append(Shown(ConversionNote(*conversion)));
    if (conversion->clippedSamples > 0) {
      notes.append(Text(PreviewText::Clipped).arg(conversion->clippedSamples));
    }
  }
  for (const platform::Message& warning : figures_->read.warnings) {
    notes.append(Shown(warning));
  }
  const platform::FileText name = settings_.baseName.Prefixed(RowOf(Output::AdpcmHeader).prefix);
  for (RatioMode ratio : kRatios) {
    const std::size_t bytes = WholePackedBytes(count32, ratio);
    if (bytes > kLargestAvrObject) {
      if (auto warning = ArrayWarning(name, bytes)) {
        notes.append(Text(ratio == RatioMode::FourBit ? PreviewText::RatioFourBit
                                                      : PreviewText::RatioTwoBit) +
                     QStringLiteral(": ") + Shown(*warning));
      }
    }
  }
  notes_->setText(notes.join(QLatin1Char('\n')));
}

void PreviewWindow::ShowChosen() {
  if (!figures_ || !figures_->read.ok()) {
    return;
  }
  const RatioMode ratio = KnownRatio(settings_.ratio);
  const std::size_t chosen = CombinationIndex(ratio, settings_.encoder);
  for (std::size_t i = 0; i < kCombinations.size(); ++i) {
    const std::optional<double> recording = figures_->recordingSignalToNoiseDb[i];
    const QString eightBit = DecibelText(figures_->signalToNoiseDb[i]);
    const QString text =
        recording ? Text(PreviewText::SnrCell).arg(DecibelText(*recording), eightBit) : eightBit;
    snrCells_[i]->setText(i == chosen ? Text(PreviewText::ChosenMark).arg(text) : text);
    QFont font = snrCells_[i]->font();
    font.setBold(i == chosen);
    snrCells_[i]->setFont(font);
  }
  const CodedClip& clip = figures_->Clip(ratio, settings_.encoder);
  const std::span<const std::uint8_t> decoded = clip.Decoded();
  view_->SetSignals(figures_->input, std::vector<std::uint8_t>(decoded.begin(), decoded.end()));
  player_->SetTracks(Bytes(figures_->input), Bytes(decoded));
}

void PreviewWindow::ShowSelection(std::optional<SampleSpan> selection) {
  if (!selection || !figures_ || !figures_->read.ok()) {
    selection_->clear();
    return;
  }
  const CodedClip& clip = figures_->Clip(KnownRatio(settings_.ratio), settings_.encoder);
  const std::size_t length = selection->end - selection->begin;
  const auto decoded = clip.Decoded().subspan(selection->begin, length);
  const double db =
      SignalToNoiseDb(std::span(figures_->input).subspan(selection->begin, length), decoded);
  QString figure = DecibelText(db);
  if (const std::vector<float>& levels = figures_->read.levels; !levels.empty()) {
    const double recording =
        SignalToNoiseDb(std::span(levels).subspan(selection->begin, length), decoded);
    figure = Text(PreviewText::SnrAgainstRecording).arg(DecibelText(recording), figure);
  }
  selection_->setText(Text(PreviewText::Selection)
                          .arg(SecondsText(selection->begin))
                          .arg(SecondsText(selection->end))
                          .arg(length)
                          .arg(figure));
}

void PreviewWindow::OnRangeChanged(std::size_t first, std::size_t visible, std::size_t total) {
  const QSignalBlocker blocker(scrollBar_);
  scrollBar_->setRange(0, static_cast<int>(total - visible));
  scrollBar_->setPageStep(static_cast<int>(std::max<std::size_t>(visible, 1)));
  scrollBar_->setSingleStep(static_cast<int>(std::max<std::size_t>(visible / 10, 1)));
  scrollBar_->setValue(static_cast<int>(first));
}

void PreviewWindow::PlayOrStop() {
  if (player_->Playing()) {
    player_->Stop();
  } else {
    Play(track_);
  }
}

void PreviewWindow::Play(Track track) {
  track_ = track;
  const std::optional<SampleSpan> selection = view_->selection();
  player_->Play(track, selection ? selection->begin : view_->markedPosition());
}

void PreviewWindow::ChooseTrack(Track track) {
  track_ = track;
  player_->Switch(track);
}

void PreviewWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedRecording(event->mimeData())) {
    event->acceptProposedAction();
  }
}

void PreviewWindow::dropEvent(QDropEvent* event) {
  if (std::optional<QString> path = DroppedRecording(event->mimeData())) {
    event->acceptProposedAction();
    emit recordingDropped(*path);
  }
}

void PreviewWindow::hideEvent(QHideEvent* event) {
  player_->Stop();
  QWidget::hideEvent(event);
}

QLabel* PreviewWindow::SignalToNoiseCell(RatioMode ratio, Encoder encoder) const {
  return snrCells_[CombinationIndex(ratio, encoder)];
}

QAbstractButton* PreviewWindow::PlayButton(Track track) const {
  return playButtons_[static_cast<std::size_t>(track)];
}

QAbstractButton* PreviewWindow::StopButton() const {
  return stopButton_;
}

}  // namespace velbrin::ui
