#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

#include "codec/AdpcmCode.h"
#include "codec/CostSweep.h"
#include "codec/JoiningThread.h"
#include "codec/PlayedTicks.h"
#include "codec/PostFilter.h"
#include "codec/PredictorCosts.h"

namespace velbrin {

// Samples between two kept cost checkpoints, at least: the checkpoints and a rebuilt segment are
// each about 23 MB for a single header's 65536 samples. A longer clip spaces its checkpoints
// about the square root of its length apart, so that both grow with that root (some 200 MB each
// for ten minutes) rather than with the length.
inline constexpr std::size_t kCheckpointInterval = 256;

inline std::size_t CheckpointInterval(std::size_t samples) {
  std::size_t interval = kCheckpointInterval;
  while (interval * interval < samples) {
    interval += kCheckpointInterval;
  }
  return interval;
}

struct DecoderState {
  std::uint8_t stepIndex = 0;
  std::uint8_t predictor = 0;
};

// The cheapest state of `rows`; among equals the lowest step index, then the lowest predictor.
inline DecoderState CheapestState(const CostRows& rows) {
  DecoderState best;
  for (std::size_t index = 0; index < kStepIndices; ++index) {
    const auto row = std::span(rows.rows[index]).first(kPredictors);
    const auto least = std::min_element(row.begin(), row.end());
    if (*least < rows.rows[best.stepIndex][best.predictor]) {
      best = {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(least - row.begin())};
    }
  }
  return best;
}

// The squared error of what plays at predictor `predictor`, reached from `before`.
inline Cost StepError(PostFilter filter, std::uint8_t before, std::uint8_t predictor,
                      FineLevel target) {
  const std::uint8_t played =
      filter == PostFilter::TwoTap ? TwoTapOutput(predictor, before) : predictor;
  return SquaredError(played, target);
}

// The state before `after` on a cheapest path and the code taken there, `cost` being what that
// path cost after the sample: among equals the lowest step index, then the lowest code, so that
// the same input always gives the same codes.
template <AdpcmCode Code, class Target>
DecoderState Predecessor(const CostRows& before, DecoderState after, Cost cost,
                         const Target& target, PostFilter filter, std::uint8_t& code) {
  for (std::size_t index = 0; index < kStepIndices; ++index) {
    for (unsigned candidate = 0; candidate < (1U << Code::kBits); ++candidate) {
      const auto stepIndex = static_cast<std::uint8_t>(index);
      const CodeEffect effect = Code::Effect(stepIndex, static_cast<std::uint8_t>(candidate));
      const auto predictor = static_cast<std::uint8_t>(after.predictor - effect.move);
      if (effect.nextIndex == after.stepIndex &&
          before.At(index, predictor) + StepError(filter, predictor, after.predictor, target) ==
              cost) {
        code = static_cast<std::uint8_t>(candidate);
        return {stepIndex, predictor};
      }
    }
  }
  throw std::logic_error("optimal code search: a cost without a predecessor");
}

// Walks one segment back from its last state: rows[i] are the costs before targets[i], rows
// one longer than targets. Writes the codes of the segment and returns the state it starts in.
template <AdpcmCode Code, class Target>
DecoderState TraceBack(std::span<const CostRows> rows, std::span<const Target> targets,
                       PostFilter filter, DecoderState last, std::span<std::uint8_t> codes) {
  for (std::size_t i = targets.size(); i-- > 0;) {
    const Cost cost = rows[i + 1].At(last.stepIndex, last.predictor);
    last = Predecessor<Code>(rows[i], last, cost, targets[i], filter, codes[i]);
  }
  return last;
}

// The most segments rebuilt at once, one thread each: each holds its segment's costs, about
// 23 MB for 65536 samples, which keeps a single header's search within 128 MB.
inline constexpr std::size_t kMostSearchThreads = 4;

// The search's memory: the costs at every checkpoint, and the costs of the segments being
// rebuilt from their checkpoints; the forward sweep steps through the first segment's first two.
struct SearchMemory {
  std::size_t interval = kCheckpointInterval;
  PostFilter filter = PostFilter::Off;
  std::vector<CostRows> checkpoints;
  std::vector<std::vector<CostRows>> segments;
};

// The targets of segment k.
template <class Target>
std::span<const Target> SegmentTargets(std::span<const Target> targets, std::size_t interval,
                                       std::size_t k) {
  const std::size_t begin = k * interval;
  return targets.subspan(begin, std::min(interval, targets.size() - begin));
}

// No bound on a sweep: it runs to the end.
inline constexpr Cost kUnbounded = std::numeric_limits<Cost>::max();

// The forward sweep over every sample but the last segment's, keeping the costs at the start of
// each segment. It stops at the first checkpoint whose least cost exceeds `bound`, as every path's
// cost only grows, so that the search's least total exceeds it too; returns whether it went on to
// the end.
template <AdpcmCode Code, class Target>
bool SweepCheckpoints(std::span<const Target> targets, std::uint8_t startPredictor,
                      SearchMemory& memory, Cost bound = kUnbounded) {
  StartCosts(startPredictor, memory.checkpoints.front(), memory.filter);
  std::vector<CostRows>& scratch = memory.segments.front();
  for (std::size_t k = 1; k < memory.checkpoints.size(); ++k) {
    const auto part = SegmentTargets(targets, memory.interval, k - 1);
    const CostRows* current = &memory.checkpoints[k - 1];
    for (std::size_t i = 0; i < part.size(); ++i) {
      CostRows& next = i + 1 == part.size() ? memory.checkpoints[k] : scratch[i % 2];
      AdvanceCosts<Code>(*current, part[i], next, memory.filter);
      current = &next;
    }
    if (current->base + current->least > bound) {
      return false;
    }
  }
  return true;
}

// The costs of a segment again, from its checkpoint: segment[i] before targets[i].
template <AdpcmCode Code, class Target>
void RebuildSegment(const CostRows& checkpoint, std::span<const Target> targets, PostFilter filter,
                    std::span<CostRows> segment) {
  segment.front() = checkpoint;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    AdvanceCosts<Code>(segment[i], targets[i], segment[i + 1], filter);
  }
}

// Rebuilds segments first .. first + count - 1 into memory.segments[0, count), each on its own
// thread when there are several. A thread reads only checkpoints and targets, which stay
// unchanged meanwhile, and writes only its own segment.
template <AdpcmCode Code, class Target>
void RebuildSegments(std::span<const Target> targets, std::size_t first, std::size_t count,
                     SearchMemory& memory) {
  const auto rebuild = [targets, &memory, first](std::size_t j) {
    RebuildSegment<Code>(memory.checkpoints[first + j],
                         SegmentTargets(targets, memory.interval, first + j), memory.filter,
                         memory.segments[j]);
  };
  if (count == 1) {
    rebuild(0);
    return;
  }
  std::vector<JoiningThread> workers;
  for (std::size_t j = 0; j < count; ++j) {
    workers.emplace_back(rebuild, j);
  }
}

// The segments rebuilt at once for `threads` threads.
inline std::size_t SegmentsInFlight(std::size_t threads, std::size_t segments) {
  return std::clamp<std::size_t>(threads, 1, std::min(segments, kMostSearchThreads));
}

// The search's forward sweep aiming at `targets` from `startPredictor` and step index 0: its
// memory, with the costs at the start of every segment. Stops early, `swept` false, once the least
// total is known to exceed `bound`. Requires targets not empty.
template <AdpcmCode Code, class Target>
SearchMemory SweepForward(std::span<const Target> targets, std::uint8_t startPredictor,
                          PostFilter filter, bool& swept, Cost bound = kUnbounded) {
  const std::size_t interval = CheckpointInterval(targets.size());
  const std::size_t segments = (targets.size() + interval - 1) / interval;
  // Each segment's rows allocated in place, never copied: at the longest clips they are the
  // search's memory.
  SearchMemory memory{interval, filter, std::vector<CostRows>(segments), {}};
  memory.segments.emplace_back(std::min(interval, targets.size()) + 1);
  swept = SweepCheckpoints<Code>(targets, startPredictor, memory, bound);
  return memory;
}

// The least total error of a swept search, before any code is traced: its last segment swept on
// from its checkpoint.
template <AdpcmCode Code, class Target>
Cost LeastTotal(std::span<const Target> targets, SearchMemory& memory) {
  const std::size_t last = memory.checkpoints.size() - 1;
  const auto part = SegmentTargets(targets, memory.interval, last);
  std::vector<CostRows>& scratch = memory.segments.front();
  const CostRows* current = &memory.checkpoints[last];
  for (std::size_t i = 0; i < part.size(); ++i) {
    AdvanceCosts<Code>(*current, part[i], scratch[i % 2], memory.filter);
    current = &scratch[i % 2];
  }
  return current->base + current->least;
}

// The codes of a swept search, written to codes[0, targets.size()), traced back segment by
// segment from the end, each segment's costs rebuilt from its checkpoint, up to `threads`
// segments at once (at most kMostSearchThreads). Every number of threads gives the same codes.
// Returns their total error.
template <AdpcmCode Code, class Target>
Cost TraceCodes(std::span<const Target> targets, SearchMemory& memory,
                std::span<std::uint8_t> codes, std::size_t threads) {
  const std::size_t interval = memory.interval;
  const std::size_t segments = memory.checkpoints.size();
  const std::size_t inFlight = SegmentsInFlight(threads, segments);
  while (memory.segments.size() < inFlight) {
    memory.segments.emplace_back(std::min(interval, targets.size()) + 1);
  }
  Cost total = 0;
  DecoderState last;
  for (std::size_t end = segments; end > 0;) {
    const std::size_t count = std::min(inFlight, end);
    end -= count;
    RebuildSegments<Code>(targets, end, count, memory);
    for (std::size_t k = end + count; k-- > end;) {
      const auto part = SegmentTargets(targets, interval, k);
      const auto rows = std::span(memory.segments[k - end]).first(part.size() + 1);
      if (k + 1 == segments) {
        last = CheapestState(rows.back());
        total = rows.back().At(last.stepIndex, last.predictor);
      }
      last = TraceBack<Code>(rows, part, memory.filter, last,
                             codes.subspan(k * interval, part.size()));
    }
  }
  return total;
}

// The search of codes aiming at one target a code, of any kind AdvanceCosts and StepError take.
template <AdpcmCode Code, class Target>
Cost SearchCodesAimedAt(std::span<const Target> targets, std::uint8_t startPredictor,
                        std::span<std::uint8_t> codes, std::size_t threads, PostFilter filter) {
  if (targets.empty()) {
    return 0;
  }
  bool swept = false;
  SearchMemory memory = SweepForward<Code>(targets, startPredictor, filter, swept);
  return TraceCodes<Code>(targets, memory, codes, threads);
}

// The least-error codes aiming at `targets` from `startPredictor` and step index 0, written to
// codes[0, targets.size()); returns their total squared error in (1/32 step)², counted on what
// plays: the decoded samples, or their two-tap filtered output with `filter` set. The sweep keeps
// only the costs at every CheckpointInterval-th sample; the codes are then traced back on up to
// `threads` threads (TraceCodes).
//
// Requires targets.size() <= kLongestSearch and codes.size() >= targets.size().
template <AdpcmCode Code>
Cost SearchOptimalCodes(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                        std::span<std::uint8_t> codes, std::size_t threads = 1,
                        PostFilter filter = PostFilter::Off) {
  return SearchCodesAimedAt<Code>(targets, startPredictor, codes, threads, filter);
}

// The least-error codes of a clip coded at a lower rate against the ticks the player plays of it
// (PlayedTicks.h's aims, one a code), as SearchOptimalCodes writes them; returns their total
// squared error over those ticks. The same requirements, of `aims`.
template <AdpcmCode Code>
Cost SearchTickCodes(std::span<const TickAim> aims, std::uint8_t startPredictor,
                     std::span<std::uint8_t> codes, std::size_t threads = 1) {
  // Kept as the filtered way keeps its costs: each step adds errors before taking the least.
  return SearchCodesAimedAt<Code>(aims, startPredictor, codes, threads, PostFilter::TwoTap);
}

// The least-error codes of the way that plays closer to `targets`, plain or through the two-tap
// filter, written as SearchOptimalCodes writes them; returns that way's filter, a tie keeping the
// plain. Only the closer way is traced back, so its codes are those its search alone gives. With
// two threads or more both ways are swept at once. With one, the filtered way first, where most
// recordings come out, and the plain sweep stopped as soon as its least cost exceeds the filtered
// way's total. The trace runs on one thread: rebuilding its segments in waves of threads costs a
// thread's start per wave, which a busy machine makes dear.
//
// Requires targets.size() <= kLongestSearch and codes.size() >= targets.size().
template <AdpcmCode Code>
PostFilter SearchCloserCodes(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                             std::span<std::uint8_t> codes, std::size_t threads) {
  if (targets.empty()) {
    return PostFilter::Off;
  }
  struct Way {
    SearchMemory memory;
    bool swept = false;
    Cost least = kUnbounded;
  };
  const auto sweep = [targets, startPredictor](PostFilter filter, Way& way, Cost bound) {
    way.memory = SweepForward<Code>(targets, startPredictor, filter, way.swept, bound);
    if (way.swept) {
      way.least = LeastTotal<Code>(targets, way.memory);
    }
  };
  Way plain;
  Way filtered;
  if (threads >= 2) {
    const JoiningThread other(sweep, PostFilter::TwoTap, std::ref(filtered), kUnbounded);
    sweep(PostFilter::Off, plain, kUnbounded);
  } else {
    sweep(PostFilter::TwoTap, filtered, kUnbounded);
    sweep(PostFilter::Off, plain, filtered.least);
  }
  // A plain sweep stopped early has its least above the filtered way's total: the filter is closer.
  const bool filterCloser = filtered.least < plain.least;
  Way& closer = filterCloser ? filtered : plain;
  (filterCloser ? plain : filtered) = Way{};  // its memory given back before the trace
  TraceCodes<Code>(targets, closer.memory, codes, 1);
  return closer.memory.filter;
}

}  // namespace velbrin
