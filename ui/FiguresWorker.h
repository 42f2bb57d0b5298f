#pragma once

#include <QObject>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>

#include "job/RunConversion.h"
#include "ui/PreviewFigures.h"

namespace velbrin::ui {

// Computes PreviewFigures off the GUI thread, one std::jthread per request. Each request gets a
// generation number; only the newest one's progress and result are passed on, and older ones are
// asked to stop. Every thread is joined once it has reported its end, or when the worker goes.
class FiguresWorker : public QObject {
  Q_OBJECT

 public:
  explicit FiguresWorker(SampleReader reader, QObject* parent = nullptr);
  ~FiguresWorker() override;

  // Starts computing for `request`; what was computed for an earlier one is dropped.
  void Start(FiguresRequest request);
  // Drops whatever is being computed.
  void Cancel();
  bool Busy() const { return running_ != 0; }

 signals:
  void progressed(int stepsDone);
  void finished(std::shared_ptr<const PreviewFigures> figures);

 private:
  void Progress(std::uint64_t generation, int stepsDone);
  void Finish(std::uint64_t generation, std::shared_ptr<const PreviewFigures> figures);

  SampleReader reader_;
  std::uint64_t generation_ = 0;  // the newest request's
  std::uint64_t running_ = 0;     // the newest request's while it runs, else 0
  std::map<std::uint64_t, std::jthread> threads_;
};

}  // namespace velbrin::ui
