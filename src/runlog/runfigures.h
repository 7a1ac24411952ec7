#pragma once
// The figures of running that the statistics, the graphs and the entry window
// share: race distances and the calorie rate. Qt-free.

#include <array>

namespace stw {

// A distance as the run windows' miles and tenths lists give it.
struct RaceDistance {
  int wholeMiles;
  int tenths;
  const char* legend;  // in the projected-times graph
  // Worked from tenths so that 3.1 is the same double as the literal 3.1.
  constexpr double inMiles() const { return (wholeMiles * 10 + tenths) / 10.0; }
};

inline constexpr RaceDistance kMile{1, 0, "Mile"};
inline constexpr RaceDistance kFiveK{3, 1, "5K"};
inline constexpr RaceDistance kTenK{6, 2, "10K"};
inline constexpr RaceDistance kHalfMarathon{13, 1, "Half Marathon"};
inline constexpr RaceDistance kMarathon{26, 2, "Marathon"};

// The entry window's one-press distances and the projected-times graph's sets,
// shortest first.
inline constexpr std::array<RaceDistance, 5> kRaces = {kMile, kFiveK, kTenK, kHalfMarathon, kMarathon};

// The statistics project the two marathons over their distances to the
// thousandth of a mile; the graph and the entry window keep to tenths.
inline constexpr double kHalfMarathonMilesExact = 13.109;
inline constexpr double kMarathonMilesExact = 26.219;

// Seconds of running that burn one calorie.
inline constexpr double kSecondsPerCalorie = 3.85;

}  // namespace stw
