#pragma once
// The round steps and the texts of a horizontal axis that reads in real units:
// a number (miles, kilometres) or a clock (seconds, labelled h:mm). Labels stand
// at whole multiples of a step of 1, 2 or 5 times a power of ten, or of a step
// a clock reads well in (15 s, 5 min, 30 min, 2 h ...), the smallest such step
// that keeps the labels apart.
//
// Standard C++ only and header-only: the chart engine includes it, and the
// logic tests check it without Qt.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace stw::drawing {

enum class ScaleKind { Number, Clock };

// Every step the axis may take, smallest first.
inline std::vector<double> ScaleSteps(ScaleKind kind) {
  if (kind == ScaleKind::Clock)
    return {1,    2,    5,    10,   15,    30,    60,    120,   300,   600,    900,
            1800, 3600, 7200, 10800, 21600, 43200, 86400, 172800, 432000, 864000};
  std::vector<double> steps;
  for (int e = -3; e <= 9; ++e)
    for (double m : {1.0, 2.0, 5.0}) steps.push_back(m * std::pow(10.0, e));
  return steps;
}

// The smallest step whose labels stand apart when span units take pixels:
// labelPixels(step) is the room a label needs at that step (its text and a
// gap). The largest step when none does.
template <typename LabelPixels>
double LabelStep(ScaleKind kind, double span, double pixels, const LabelPixels& labelPixels) {
  const std::vector<double> steps = ScaleSteps(kind);
  if (span <= 0 || pixels <= 0) return steps.back();
  for (double step : steps)
    if (step / span * pixels >= labelPixels(step)) return step;
  return steps.back();
}

// The ticks between the labels: the largest smaller step that divides the
// label step and leaves ticks at least minPixels apart, else the label step.
inline double TickStep(ScaleKind kind, double labelStep, double pixelsPerUnit, double minPixels) {
  const std::vector<double> steps = ScaleSteps(kind);
  double tick = labelStep;
  for (double step : steps) {
    if (step >= labelStep) break;
    const double times = labelStep / step;
    if (std::abs(times - std::round(times)) < 1e-9 && step * pixelsPerUnit >= minPixels) tick = step;
  }
  return tick;
}

// The whole multiples of step from from to to, both included.
inline std::vector<double> StepsWithin(double from, double to, double step) {
  std::vector<double> at;
  if (step <= 0 || to < from) return at;
  for (double k = std::ceil(from / step - 1e-9); k * step <= to + step * 1e-9; ++k) at.push_back(k * step);
  return at;
}

// "1:05" (h:mm), or "1:05:30" where seconds are asked for; never "-0:00".
inline std::string ClockLabel(double seconds, bool withSeconds) {
  const long long whole = std::llround(std::max(seconds, 0.0));
  char text[32];
  if (withSeconds)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 3600, whole / 60 % 60);
  return text;
}

// A number with as many decimals as it needs, up to decimals: "2", "0.5", "1.005".
inline std::string NumberText(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

// The label at value on an axis of labels every step.
inline std::string StepLabel(ScaleKind kind, double value, double step) {
  if (kind == ScaleKind::Clock) return ClockLabel(value, step < 60);
  const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  return NumberText(value, decimals);
}

}  // namespace stw::drawing
