#pragma once
// Race predictions from one effort (a distance run in a time), by three
// published models, and the VDOT that says how fit an effort shows its runner
// to be. The program's own projected times (statistics and the projected-times
// graph) stay linear, as they always were; these are the models a runner would
// believe. Qt-free.
//
//   Riegel      T2 = T1 × (D2 / D1)^1.06
//   VDOT        Daniels and Gilbert: the oxygen cost of running at v metres a
//               minute, VO2 = −4.60 + 0.182258 v + 0.000104 v², over the share
//               of VO2max held for t minutes, %max = 0.8 + 0.1894393 e^(−0.012778 t)
//               + 0.2989558 e^(−0.1932605 t); a prediction is the time at the
//               new distance whose VDOT is the same
//   Cameron     T2 = T1 × (D2 / D1) × f(D1) / f(D2),
//               f(x) = 13.49681 − 0.000030363 x + 835.7114 / x^0.7905, x in metres

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

struct StandardDistance {
  std::string name;  // "Mile", "5 K" ...
  double meters = 0;
};
// The mile, 5 K, 10 K, half marathon and marathon.
const std::vector<StandardDistance>& StandardRaceDistances();
// The standard distances and then the runner's own, in miles ("1.5 mi"), each once.
std::vector<StandardDistance> RecordDistances(const std::vector<double>& otherMiles);
// The runner's own distances as typed, "1.5, 15" (a decimal point or comma
// between figures is read as the point when it is followed by a digit and a
// blank or a semicolon parts them); nothing when a part is no distance above
// 0 and up to 200 miles.
std::optional<std::vector<double>> ParseOtherDistances(std::string_view text);
// As ParseOtherDistances reads them back: "1.5, 15".
std::string OtherDistancesText(const std::vector<double>& miles);

double RiegelSeconds(double meters, double seconds, double toMeters);
double CameronSeconds(double meters, double seconds, double toMeters);

// The VDOT of an effort; nothing for one too short or too slow to have one
// (no time, or a speed at which the oxygen cost is not positive).
std::optional<double> Vdot(double meters, double seconds);
// The time in which a runner of this VDOT runs the distance; nothing when no
// time between a minute a kilometre and a day fits it.
std::optional<double> VdotSeconds(double vdot, double meters);

// An effort worth a VDOT for the graph and the predictions: at least 3 K and 12 minutes.
constexpr double kLeastVdotMeters = 3000;
constexpr double kLeastVdotSeconds = 12 * 60;
bool CountsForVdot(double meters, double seconds);

// "3:11:49", "19:56": to the nearest second.
std::string RaceTimeText(double seconds);

}  // namespace stw
