/*
 * Predicts race times from one effort and reads and writes the runner's own list of distances.
 * Riegel and Cameron are direct formulas, while VdotSeconds has no formula for the time and
 * searches for it by calling Vdot again and again. RecordDistances joins the typed distances to
 * the standard ones. Distances are in metres and times in seconds, except in the typed list, which
 * is in miles.
 */
#include "stats/predictions.h"

#include "platform/classic_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace stw {

const std::vector<StandardDistance>& StandardRaceDistances() {
  static const std::vector<StandardDistance> distances = {
      {"Mile", 1609.344}, {"5 K", 5000}, {"10 K", 10000}, {"Half marathon", 21097.5}, {"Marathon", 42195}};
  return distances;
}

std::vector<StandardDistance> RecordDistances(const std::vector<double>& otherMiles) {
  // Works on a copy, as the standard list is a single object shared by all callers.
  std::vector<StandardDistance> all = StandardRaceDistances();
  for (double miles : otherMiles) {
    const double meters = miles * 1609.344;
    // Half a metre allows for rounding only: 26.2 miles is 42164.8 m, 30 m short of the marathon,
    // and gets its own entry. The search covers entries already added, so a distance typed twice
    // appears once.
    const bool known = std::any_of(all.begin(), all.end(),
                                   [meters](const StandardDistance& d) { return std::abs(d.meters - meters) < 0.5; });
    if (!known) all.push_back({OtherDistancesText({miles}) + " mi", meters});
  }
  return all;
}

// One bad part rejects the whole text, but an empty text gives an empty list. "1,5" is one
// distance of 1.5 and "1, 5" is two; "1,5,10" becomes "1.5.10" and is refused.
std::optional<std::vector<double>> ParseOtherDistances(std::string_view text) {
  std::vector<double> miles;
  std::string part;
  const auto take = [&miles](std::string& figures) {
    // Trimmed; an empty part between separators is no distance, an empty whole is none at all.
    while (!figures.empty() && figures.back() == ' ') figures.pop_back();
    std::size_t start = figures.find_first_not_of(' ');
    if (start == std::string::npos) return figures.empty();
    figures = figures.substr(start);
    double value = 0;
    const auto [end, error] = std::from_chars(figures.data(), figures.data() + figures.size(), value);
    // Written as !(value > 0) so that NaN, which from_chars can read, is refused too.
    if (error != std::errc() || end != figures.data() + figures.size() || !(value > 0) || value > 200) return false;
    miles.push_back(value);
    return true;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool decimalComma = c == ',' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
                              i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]));
    if (c == ';' || (c == ',' && !decimalComma)) {
      // A separator needs a distance before it, so "; 5" fails. One at the end, as in "5;", is
      // accepted.
      if (part.find_first_not_of(' ') == std::string::npos || !take(part)) return std::nullopt;
      part.clear();
    } else {
      part += decimalComma ? '.' : c;
    }
  }
  if (part.find_first_not_of(' ') != std::string::npos && !take(part)) return std::nullopt;
  return miles;
}

std::string OtherDistancesText(const std::vector<double>& miles) {
  std::string text;
  for (double m : miles) {
    char figures[32];
    std::snprintf(figures, sizeof figures, "%g", m);
    // The blank matters: without it, "5,15" would be read back as 5.15.
    if (!text.empty()) text += ", ";
    text += figures;
  }
  return text;
}

// Doubling the distance multiplies the time by 2^1.06, about 2.085, so 1200 s becomes about 2502
// s.
double RiegelSeconds(double meters, double seconds, double toMeters) {
  return seconds * std::pow(toMeters / meters, 1.06);
}

namespace {

double CameronFactor(double x) { return 13.49681 - 0.000030363 * x + 835.7114 / std::pow(x, 0.7905); }

// Oxygen cost of running at v metres a minute, and the share of VO2max held for t minutes.
double OxygenCost(double v) { return -4.60 + 0.182258 * v + 0.000104 * v * v; }
// Falls from about 1.29 at no time at all towards 0.8 for very long efforts.
double ShareOfMax(double t) { return 0.8 + 0.1894393 * std::exp(-0.012778 * t) + 0.2989558 * std::exp(-0.1932605 * t); }

}  // namespace

// The factor shrinks as the distance grows, so a longer race takes more than its proportional
// time.
double CameronSeconds(double meters, double seconds, double toMeters) {
  return seconds * (toMeters / meters) * CameronFactor(meters) / CameronFactor(toMeters);
}

std::optional<double> Vdot(double meters, double seconds) {
  if (!(meters > 0) || !(seconds > 0)) return std::nullopt;
  const double minutes = seconds / 60;
  const double cost = OxygenCost(meters / minutes);
  // The cost stops being positive below about 25 metres a minute. For comparison, 5000 m in 20
  // minutes is 250 metres a minute, a cost of 47.46 and a share of 0.953, which gives about 49.8.
  if (!(cost > 0)) return std::nullopt;
  return cost / ShareOfMax(minutes);
}

std::optional<double> VdotSeconds(double vdot, double meters) {
  if (!(vdot > 0) || !(meters > 0)) return std::nullopt;
  // The VDOT an effort shows falls as its time grows, so the time is found by halving.
  double fast = meters / 1000 * 60;  // a minute a kilometre
  double slow = 24 * 3600.0;
  // An effort without a VDOT counts as 0, which puts it on the slow side of the search.
  const auto at = [meters](double seconds) { return Vdot(meters, seconds).value_or(0); };
  if (at(fast) < vdot || at(slow) > vdot) return std::nullopt;
  // Halving a day to a millionth of a second takes about 37 rounds; the limit of 100 only
  // guarantees an end.
  for (int i = 0; i < 100 && slow - fast > 1e-6; ++i) {
    // A VDOT above the target means mid is too fast and becomes the new fast end; otherwise it
    // becomes the slow end.
    const double mid = (fast + slow) / 2;
    (at(mid) > vdot ? fast : slow) = mid;
  }
  return (fast + slow) / 2;
}

bool CountsForVdot(double meters, double seconds) { return meters >= kLeastVdotMeters && seconds >= kLeastVdotSeconds; }

std::string RaceTimeText(double seconds) { return ClockText(std::max(seconds, 0.0)); }

}  // namespace stw
