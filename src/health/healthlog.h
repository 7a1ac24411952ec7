#pragma once
// The health table (five columns indexed 0..5000, slot 0 unused) and the health
// log file Health.dat: "March ",14,1995,172,58 with CR LF. There is no count of
// its own: whoever reads the file keeps the number of readings. Qt-free.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

constexpr int kMaxReadings = 5000;

struct HealthTable {
  HealthTable();
  std::vector<std::string> healthMonth;
  std::vector<std::int16_t> healthDay;
  std::vector<std::int16_t> healthYear;
  std::vector<std::int16_t> healthWeight;
  std::vector<std::int16_t> healthPulse;

  // Set by the last read when Health.dat holds readings it could not take in or
  // keep elsewhere, so that a save does not write over them.
  bool fileHoldsUnloadedReadings = false;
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

struct HealthRecord {
  std::string month;
  std::int16_t day = 0;
  std::int16_t year = 0;
  std::int16_t weight = 0;
  std::int16_t pulse = 0;
};

// Puts a reading in the slot after count and raises count. False, with the
// table and count unchanged, when the log already holds kMaxReadings readings.
bool AppendHealthReading(HealthTable& table, int& count, const HealthRecord& record);

// The texts of the health window's five panels. The month is already in the
// file's code page, or nothing when it holds a character the code page cannot carry.
// An empty month means no month is shown.
struct HealthPanelTexts {
  std::optional<std::string> month;
  std::string day;
  std::string year;
  std::string weight;
  std::string pulse;
};

enum class ReadingProblem {
  None,
  NumberTooLarge,    // a day, year, weight or pulse beyond 16 bits
  MonthNotStorable,  // a month Health.dat cannot carry
};

struct HealthReading {
  // Nothing when no month is shown: then there is no reading to append, and
  // saving writes the log back as it stands.
  std::optional<HealthRecord> record;
  ReadingProblem problem = ReadingProblem::None;
  std::string message;  // for the user, naming the panel; empty for None
};

// Reads the panels for saving: each number as the nearest whole number of its
// leading number (halves to even). A number that does not fit 16 bits, or a month
// the file cannot carry, refuses the reading, so nothing wraps round; the panels
// are read before the file, so a refused reading leaves the file alone.
HealthReading ReadHealthPanels(const HealthPanelTexts& panels);

}  // namespace stw
