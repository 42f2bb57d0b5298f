#include "ui/FiguresWorker.h"

#include <QMetaObject>
#include <utility>

namespace velbrin::ui {

FiguresWorker::FiguresWorker(SampleReader reader, QObject* parent)
    : QObject(parent), reader_(std::move(reader)) {}

// The threads are joined here, before the QObject part goes, so none posts to a dead object.
FiguresWorker::~FiguresWorker() {
  for (auto& [generation, thread] : threads_) {
    thread.request_stop();
  }
  threads_.clear();
}

void FiguresWorker::Start(FiguresRequest request) {
  Cancel();
  const std::uint64_t generation = ++generation_;
  running_ = generation;
  // The thread gets its own copies of the request and the reader; it hands back values only,
  // queued to this object's thread.
  threads_.emplace(generation, std::jthread([this, generation, request = std::move(request),
                                             reader = reader_](std::stop_token stop) {
                     auto report = [this, generation](int steps) {
                       QMetaObject::invokeMethod(
                           this, [this, generation, steps] { Progress(generation, steps); },
                           Qt::QueuedConnection);
                     };
                     std::shared_ptr<const PreviewFigures> figures =
                         ComputeFigures(request, reader, stop, report);
                     QMetaObject::invokeMethod(
                         this, [this, generation, figures] { Finish(generation, figures); },
                         Qt::QueuedConnection);
                   }));
}

void FiguresWorker::Cancel() {
  for (auto& [generation, thread] : threads_) {
    thread.request_stop();
  }
  running_ = 0;
}

void FiguresWorker::Progress(std::uint64_t generation, int stepsDone) {
  if (generation == running_) {
    emit progressed(stepsDone);
  }
}

void FiguresWorker::Finish(std::uint64_t generation,
                           std::shared_ptr<const PreviewFigures> figures) {
  threads_.erase(generation);  // it has nothing left to do but return
  if (generation != running_ || !figures) {
    return;
  }
  running_ = 0;
  emit finished(std::move(figures));
}

}  // namespace velbrin::ui
