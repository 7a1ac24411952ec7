#pragma once
// RunLog, the one owner of the runs: up to 5000 of them, as rows in date order
// (each change sorts as Save Entry always has), read from and written to the run
// log file Rezured.dat. Every change is one call that keeps the order and the
// limit, tells the watchers once and hands the log to its store, which writes the
// file; nothing else changes a run. Slots are numbered from 1, as the main list
// numbers its lines. Qt-free: bytes in, bytes out; the store and the watchers are
// plain callbacks, which the windows turn into their own save and signals.

#include "runlog/runrecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

// The slots first..last; none when last is before first.
struct SlotRange {
  int first = 1;
  int last = 0;
  bool empty() const { return last < first; }
};

// What a change did, as a watcher hears it: which runs went in, came out or
// moved, and which other slots now hold a run that reads differently, so that a
// list of the runs, a line a slot numbered by its slot, can follow the change
// row by row. (The main list also shows a deleted run's neighbours without their
// kind, and every other change with it.)
struct RunLogChange {
  enum class Kind { Added, Replaced, Removed, AddedMany, Cleared };
  Kind kind = Kind::Cleared;
  // Added: the slot the sort put the new run in. Removed: the slot the run came
  // out of. Replaced: the slot the run was in.
  int slot = 0;
  // Replaced: the slot the sort put the run in; slot itself when it stayed.
  int movedTo = 0;
  // AddedMany: the slots the sort put the new runs in, in ascending order.
  std::vector<int> addedSlots;
  // Counted after the change. Once the new runs are put in their slots, the
  // removed one taken out and the moved one put in its new slot, with every
  // other run kept in its order, the slots outside this range hold the run they
  // held before under the same slot number; those inside may not (a delete or
  // an insert renumbers the runs after it, a sort can reorder a log that was
  // out of date order, and the replaced run itself is new when it changed).
  SlotRange changed;

  static RunLogChange replaced(int slot, int movedTo, SlotRange changed) {
    return {Kind::Replaced, slot, movedTo, {}, changed};
  }
  static RunLogChange removed(int slot, SlotRange changed) { return {Kind::Removed, slot, 0, {}, changed}; }
  static RunLogChange cleared() { return {}; }
};

// What a load could not take in: each unreadable line, and each run past the
// 5000th, as it stood in the file, its line end included, in file order.
struct LoadOutcome {
  std::vector<std::string> setAside;
  // The readable runs among them: how many, and the dates of the first and the
  // last ("March 3, 1995").
  int beyondCapacity = 0;
  std::string firstBeyond, lastBeyond;
};

// A run log file read but not yet taken in: the runs in file order, each with the
// number its line gave it.
struct ParsedRunLog {
  std::vector<RunRecord> runs;
  std::vector<std::int16_t> numbers;
  LoadOutcome outcome;
};
// Blank lines are skipped; lines that cannot be read, and lines past the 5000th
// run, are set aside.
ParsedRunLog ParseRunLogBytes(std::string_view bytes);

class RunLog {
 public:
  using Watcher = std::function<void(const RunLogChange&)>;
  // Writes the log to its file; false when it could not (and it has told the user why).
  using Store = std::function<bool(RunLog&)>;

  RunLog() = default;
  // One owner: a copy would carry the watchers and the store of the original.
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;
  RunLog(RunLog&&) = default;
  RunLog& operator=(RunLog&&) = default;

  std::int16_t runCount() const { return static_cast<std::int16_t>(runs_.size()); }
  int roomLeft() const { return kMaxRuns - runCount(); }
  const std::vector<RunRecord>& runs() const { return runs_; }
  // The run of a slot 1..runCount(); past the last run an empty one, the end of the log.
  const RunRecord& run(int slot) const;

  // The classic column names, for the figures that read them slot by slot. The
  // number is the one the file gave the slot's line; the program writes the slot.
  std::int16_t runNumber(int slot) const;
  const std::string& runMonth(int slot) const { return run(slot).month; }
  std::int16_t runDay(int slot) const { return run(slot).day; }
  std::int16_t runYear(int slot) const { return run(slot).year; }
  std::int16_t runMinutes(int slot) const { return run(slot).minutes; }
  float runSeconds(int slot) const { return run(slot).seconds; }
  std::int16_t runMiles(int slot) const { return run(slot).miles; }
  float runTenths(int slot) const { return run(slot).tenths; }
  const std::string& runComment(int slot) const { return run(slot).comment; }
  const std::string& runKind(int slot) const { return run(slot).kind; }

  // The changes. Each is refused (false, nothing changed, nobody told) when the
  // log is full or the slot holds no run; otherwise it is made, the runs are
  // sorted by date where a run came in, the watchers hear of it and the store
  // writes the file. A failed write leaves the change in the log, so the next
  // successful one writes it too.
  bool add(const RunRecord& run);
  bool replace(int slot, const RunRecord& run);
  bool remove(int slot);
  // All of them or none: false when they do not all fit.
  bool addMany(const std::vector<RunRecord>& runs);
  // Empties the log after its file has been emptied; not stored again.
  void clear();

  // Takes in what the start-up read, in file order, unsorted, telling nobody:
  // the start-up fills the main list itself.
  void load(ParsedRunLog&& parsed);
  // The same for runs numbered by their slots, as a file the program wrote holds them.
  void load(std::vector<RunRecord> runs);

  void setStore(Store store) { store_ = std::move(store); }
  // Hands the log to its store, as every change does; with no change, the retry
  // of a failed save. True when the file now holds the log.
  bool storeLog();
  // A change is held only here: the last store failed, and none has succeeded
  // since. A load, and a clear after the file was emptied, leave none.
  bool unsavedChanges() const { return unsaved_; }
  int watch(Watcher watcher);
  // Heard once a change has been accepted and just before it is made, with the
  // log as it still stands, for a watcher that works out what it needs of the
  // old log only when a change comes. Unwatched by the same id as the others.
  int watchBeforeChange(std::function<void()> watcher);
  void unwatch(int id);

  // Set by a load that left runs on disk which the log does not hold (the file
  // could not be read, or its unreadable lines could not be kept elsewhere):
  // writing the log over that file would lose them.
  bool fileHoldsUnloadedRuns = false;

 private:
  // Sorts the log after runs were appended to its end, or the run at index
  // edited was replaced, and says what moved.
  RunLogChange sortAdded(RunLogChange::Kind kind, std::size_t added);
  RunLogChange sortReplaced(std::size_t edited, bool runChanged);
  void aboutToChange();
  void changed(const RunLogChange& change);

  std::vector<RunRecord> runs_;
  std::vector<std::int16_t> numbers_;
  Store store_;
  bool unsaved_ = false;
  std::vector<std::pair<int, Watcher>> watchers_;
  std::vector<std::pair<int, std::function<void()>>> beforeWatchers_;
  int nextWatcher_ = 0;
};

// Fills the log from the file's bytes, as the start-up does.
LoadOutcome ParseRunLog(std::string_view bytes, RunLog& log);

// The file's bytes, one CR LF line a run.
std::string FormatRunLog(const RunLog& log);

// The main window's line for a run: " 1,January , 15, 1995" and, in the long
// form, ",T" after it.
enum class LineForm { Short, Long };
std::string RunListLine(const RunRecord& run, int number, LineForm form);

// The run that statistics and the run frequency are computed for: the selected
// slot, or with none selected (0) the last of the main window's entryCount lines.
int ReferenceRun(int selectedSlot, int entryCount);

}  // namespace stw
