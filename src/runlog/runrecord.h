#pragma once
// One run of the run log, how many the log keeps, and the values its time and
// distance can have. Qt-free.

#include <cstdint>
#include <string>

namespace stw {

constexpr int kMaxRuns = 5000;

// One run, as a line of the run log holds it and as the boxes of the entry and
// edit windows produce it.
struct RunRecord {
  std::string month;
  std::int16_t day = 0;
  std::int16_t year = 0;
  std::int16_t minutes = 0;
  float seconds = 0;
  std::int16_t miles = 0;
  float tenths = 0;
  std::string comment;
  std::string kind = "T";

  bool operator==(const RunRecord&) const = default;
};

// The values a run's time and distance can have, however the run arrives (typed
// in the entry or edit window, or imported). None is negative. Minutes and
// miles take their whole 16-bit range from 0; seconds and tenths may pass 60
// and 10, as people have always typed them, up to the largest whole number that
// single precision shows in seven digits and, added to 32767 minutes, still
// holds to the second (below 2^24). 5000 runs of the largest of each then add
// up exactly in the statistics' totals, far below where a double loses whole
// seconds or tenths.
struct RunValueRange {
  double least;
  double most;
  constexpr bool holds(double value) const { return value >= least && value <= most; }  // false for NaN
};
inline constexpr RunValueRange kWholeRunValues{0, 32767};     // minutes, miles
inline constexpr RunValueRange kSingleRunValues{0, 9999999};  // seconds, tenths

}  // namespace stw
