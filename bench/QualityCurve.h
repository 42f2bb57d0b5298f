#pragma once

// The curve of the quality bench: median signal-to-noise ratio against bytes per second of sound,
// one line per coder, as a Markdown table and as an SVG plot.

#include <array>
#include <optional>
#include <span>
#include <string>

namespace velbrin::bench {

// The rates of the curve, in bytes per second at 8000 samples/s: 2, 3 and 4 bits a sample.
inline constexpr std::array kCurveRates{2000, 3000, 4000};

struct CurveLine {
  std::string name;
  std::string colour;                                        // an SVG colour
  std::array<std::optional<double>, kCurveRates.size()> db;  // none where the coder has no rate
};

// "| coder | 2000 B/s | ... |", a row per line, "—" where a coder has no such rate.
std::string CurveTable(std::span<const CurveLine> lines);

// A self-contained SVG: the axes, a grid every 2 dB, each line with its points and a legend.
std::string CurvePlot(std::span<const CurveLine> lines);

}  // namespace velbrin::bench
