#pragma once
// The run table: ten parallel columns indexed 0..5000 (slot 0 unused) and the
// count of runs, plus the reading and writing of the run log file Rezured.dat.
// The slot after the last run has an empty RunMonth: that end marker is where
// every walk over the table stops. Qt-free: bytes in, bytes out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

constexpr int kMaxRuns = 5000;

struct RunTable {
  RunTable();

  std::vector<std::int16_t> RunNumber;
  std::vector<std::string> RunMonth;
  std::vector<std::int16_t> RunDay;
  std::vector<std::int16_t> RunYear;
  std::vector<std::int16_t> RunMinutes;
  std::vector<float> RunSeconds;
  std::vector<std::int16_t> RunMiles;
  std::vector<float> RunTenths;
  std::vector<std::string> RunComment;
  std::vector<std::string> RunKind;
  std::int16_t RunCount = 0;

  // Set by a load that left runs on disk which the table does not hold (the file
  // could not be read, or its unreadable lines could not be kept elsewhere):
  // writing the table over that file would lose them.
  bool FileHoldsUnloadedRuns = false;

  // Copies the nine columns other than RunNumber from one slot to another.
  void CopySlot(int from, int to);
  void SwapSlots(int a, int b);
  // Empties the table: no runs, the end marker in slot 1.
  void Clear();
};

// One run as the boxes of the entry and edit windows produce it.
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
void StoreRun(RunTable& table, int slot, const RunRecord& run);

// Puts a run in the slot after the last, numbered with that slot, and moves the
// end marker behind it. False, with the table unchanged, when the table is full.
bool AppendRun(RunTable& table, const RunRecord& run);

// The run that statistics and the run frequency are computed for: the selected
// slot, or with none selected (0) the last of the main window's entryCount lines.
int ReferenceRun(int selectedSlot, int entryCount);
RunRecord RunAt(const RunTable& table, int slot);

// What a load could not take into the table: each unreadable line, and each run
// past the 5000th, as it stood in the file, its line end included, in file order.
struct LoadOutcome {
  std::vector<std::string> setAside;
  // The readable runs among them, past the table's last slot: how many, and the
  // dates of the first and the last ("March 3, 1995").
  int beyondCapacity = 0;
  std::string firstBeyond, lastBeyond;
};

// Fills the table from the file's bytes, in file order. Blank lines are skipped;
// lines that cannot be read, and lines past the 5000th run, are set aside.
LoadOutcome ParseRunLog(std::string_view bytes, RunTable& table);
// The same, counting the runs in count and leaving RunCount as it is: the slots
// can be filled on one thread while another still reads the table as it was.
LoadOutcome ParseRunLogColumns(std::string_view bytes, RunTable& table, std::int16_t& count);

// The file's bytes for slots 1.. up to the end marker, one CR LF line each.
std::string FormatRunLog(const RunTable& table);

// The main window's line for a slot: " 1,January , 15, 1995" and, in the long
// form, ",T" after it.
enum class LineForm { Short, Long };
std::string RunListLine(const RunTable& table, int slot, int number, LineForm form);

// Removes a run: later slots move up one, RunNumber stays the slot index,
// RunCount drops by one and the end marker follows the last run.
void DeleteRun(RunTable& table, int slot);

}  // namespace stw
