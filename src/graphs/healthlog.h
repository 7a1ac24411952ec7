#pragma once
// The health table (five columns indexed 0..5000, slot 0 unused) and the health
// log file Health.dat: "March ",14,1995,172,58 with CR LF. There is no count of
// its own: whoever reads the file keeps the number of readings. Qt-free.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

constexpr int kMaxReadings = 5000;

struct HealthTable {
  HealthTable();
  std::vector<std::string> HealthMonth;
  std::vector<std::int16_t> HealthDay;
  std::vector<std::int16_t> HealthYear;
  std::vector<std::int16_t> HealthWeight;
  std::vector<std::int16_t> HealthPulse;

  // Set by the last read when Health.dat holds readings it could not take in or
  // keep elsewhere, so that a save does not write over them.
  bool FileHoldsUnloadedReadings = false;
};

struct HealthLoad {
  int count = 0;                       // readings in slots 1..count
  std::vector<std::string> setAside;   // unreadable lines and readings past the 5000th, line ends included
  // The readable readings among them: how many, and the first and last dates.
  int beyondCapacity = 0;
  std::string firstBeyond, lastBeyond;
};

// Fills slots 1..n from the file's bytes in file order; blank lines are skipped,
// unreadable lines and lines past the 5000th reading are set aside.
HealthLoad ParseHealthLog(std::string_view bytes, HealthTable& table);

// Slots 1..count, stopping at the first slot with an empty month.
std::string FormatHealthLog(const HealthTable& table, int count);

}  // namespace stw
