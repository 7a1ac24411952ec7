#pragma once
// One run of the run log, and how many the log keeps. Qt-free.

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

}  // namespace stw
