#include "bench/QualityCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velbrin::bench {
namespace {

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The plot's frame, in SVG units, and the dB range it shows.
struct Frame {
  double left = 60, right = 470, top = 20, bottom = 300;
  double lowDb = 0, highDb = 0;

  double X(std::size_t rate) const {
    return left + (right - left) * static_cast<double>(rate) / (kCurveRates.size() - 1);
  }
  double Y(double db) const { return bottom - (bottom - top) * (db - lowDb) / (highDb - lowDb); }
};

Frame FrameFor(std::span<const CurveLine> lines) {
  double low = 1e9;
  double high = -1e9;
  for (const CurveLine& line : lines) {
    for (const std::optional<double>& db : line.db) {
      if (db) {
        low = std::min(low, *db);
        high = std::max(high, *db);
      }
    }
  }
  Frame frame;
  frame.lowDb = 2 * std::floor(low / 2 - 0.5);
  frame.highDb = 2 * std::ceil(high / 2 + 0.5);
  return frame;
}

void AppendAxes(std::string& svg, const Frame& frame) {
  for (double db = frame.lowDb; db <= frame.highDb; db += 2) {
    const std::string y = Fixed(frame.Y(db), 1);
    svg += "<line x1=\"" + Fixed(frame.left, 0) + "\" y1=\"" + y + "\" x2=\"" +
           Fixed(frame.right, 0) + "\" y2=\"" + y + "\" stroke=\"#ddd\"/>\n";
    svg += "<text x=\"" + Fixed(frame.left - 6, 0) + "\" y=\"" + y +
           "\" text-anchor=\"end\" dominant-baseline=\"middle\">" + Fixed(db, 0) + "</text>\n";
  }
  for (std::size_t rate = 0; rate < kCurveRates.size(); ++rate) {
    svg += "<text x=\"" + Fixed(frame.X(rate), 1) + "\" y=\"" + Fixed(frame.bottom + 18, 0) +
           "\" text-anchor=\"middle\">" + std::to_string(kCurveRates[rate]) + "</text>\n";
  }
  svg += "<text x=\"" + Fixed((frame.left + frame.right) / 2, 0) + "\" y=\"" +
         Fixed(frame.bottom + 38, 0) + "\" text-anchor=\"middle\">bytes per second</text>\n";
  svg += "<text transform=\"translate(16 " + Fixed((frame.top + frame.bottom) / 2, 0) +
         ") rotate(-90)\" text-anchor=\"middle\">median SNR, dB</text>\n";
}

void AppendLine(std::string& svg, const Frame& frame, const CurveLine& line, std::size_t index) {
  std::string points;
  for (std::size_t rate = 0; rate < kCurveRates.size(); ++rate) {
    if (!line.db[rate]) {
      continue;
    }
    const std::string x = Fixed(frame.X(rate), 1);
    const std::string y = Fixed(frame.Y(*line.db[rate]), 1);
    points += x + "," + y + " ";
    svg += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"3.5\" fill=\"" + line.colour + "\"/>\n";
  }
  svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + line.colour +
         "\" stroke-width=\"2\"/>\n";
  const std::string y = Fixed(frame.top + 8 + 18 * static_cast<double>(index), 0);
  svg += "<line x1=\"490\" y1=\"" + y + "\" x2=\"510\" y2=\"" + y + "\" stroke=\"" + line.colour +
         "\" stroke-width=\"2\"/>\n<text x=\"516\" y=\"" + y + "\" dominant-baseline=\"middle\">" +
         line.name + "</text>\n";
}

}  // namespace

std::string CurveTable(std::span<const CurveLine> lines) {
  std::string table = "| coder |";
  for (const int rate : kCurveRates) {
    table += " " + std::to_string(rate) + " B/s |";
  }
  table += "\n|---|";
  for (std::size_t rate = 0; rate < kCurveRates.size(); ++rate) {
    table += "---:|";
  }
  table += "\n";
  for (const CurveLine& line : lines) {
    table += "| " + line.name + " |";
    for (const std::optional<double>& db : line.db) {
      table += db ? " " + Fixed(*db, 2) + " |" : " — |";
    }
    table += "\n";
  }
  return table;
}

std::string CurvePlot(std::span<const CurveLine> lines) {
  const Frame frame = FrameFor(lines);
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"760\" height=\"350\" "
      "font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
      "fill=\"white\"/>\n";
  AppendAxes(svg, frame);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    AppendLine(svg, frame, lines[i], i);
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace velbrin::bench
