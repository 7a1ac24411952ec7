#include "runlog/runlog.h"

#include "platform/calendar.h"
#include "platform/classic_text.h"
#include "platform/record_line.h"
#include "runlog/sort.h"

#include <algorithm>

namespace stw {

namespace {
// The end of the log: no month, no kind.
const RunRecord kNoRun = [] {
  RunRecord none;
  // A default record has the kind "T", which would make the end of the log look like a run with a
  // kind.
  none.kind.clear();
  return none;
}();

// Slot 0 needs the lower test: it would pass the upper one even in an empty log.
bool IsSlot(int slot, std::size_t count) { return slot >= 1 && static_cast<std::size_t>(slot) <= count; }
std::size_t Index(int slot) { return static_cast<std::size_t>(slot - 1); }
}  // namespace

const RunRecord& RunLog::run(int slot) const { return IsSlot(slot, runs_.size()) ? runs_[Index(slot)] : kNoRun; }

std::int16_t RunLog::runNumber(int slot) const { return IsSlot(slot, numbers_.size()) ? numbers_[Index(slot)] : 0; }

bool RunLog::add(const RunRecord& run) {
  if (runCount() >= kMaxRuns) return false;
  aboutToChange();
  runs_.push_back(run);
  numbers_.push_back(runCount());
  changed(sortAdded(RunLogChange::Kind::Added, 1));
  return true;
}

bool RunLog::replace(int slot, const RunRecord& run) {
  if (!IsSlot(slot, runs_.size())) return false;
  aboutToChange();
  const bool runChanged = !(runs_[Index(slot)] == run);
  runs_[Index(slot)] = run;
  numbers_[Index(slot)] = static_cast<std::int16_t>(slot);
  changed(sortReplaced(Index(slot), runChanged));
  return true;
}

bool RunLog::remove(int slot) {
  if (!IsSlot(slot, runs_.size())) return false;
  aboutToChange();
  // The later runs move up a slot; each slot keeps its number.
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(Index(slot)));
  numbers_.pop_back();
  changed(RunLogChange::removed(slot, slot <= runCount() ? SlotRange{slot, runCount()} : SlotRange{}));
  return true;
}

bool RunLog::addMany(const std::vector<RunRecord>& runs) {
  if (runs.empty() || runs.size() > static_cast<std::size_t>(roomLeft())) return false;
  aboutToChange();
  for (const RunRecord& run : runs) {
    runs_.push_back(run);
    numbers_.push_back(runCount());
  }
  changed(sortAdded(RunLogChange::Kind::AddedMany, runs.size()));
  return true;
}

namespace {
// Widens a range of slots to take in one more.
void Take(SlotRange& range, std::size_t index) {
  const int slot = static_cast<int>(index) + 1;
  if (range.empty()) range = {slot, slot};
  range.last = slot;
}
}  // namespace

RunLogChange RunLog::sortAdded(RunLogChange::Kind kind, std::size_t added) {
  const std::size_t old = runs_.size() - added;
  const std::vector<std::size_t> order = DateOrder(runs_, runCount());
  PutInOrder(runs_, order);
  RunLogChange change;
  change.kind = kind;
  if (kind == RunLogChange::Kind::AddedMany) change.addedSlots.reserve(added);
  // A list that put the new runs in their slots holds the old ones, in their old
  // order, in the other slots: shown is the old run it holds in the next of them.
  std::size_t shown = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (order[k] >= old) {
      if (kind == RunLogChange::Kind::Added) change.slot = static_cast<int>(k) + 1;
      else change.addedSlots.push_back(static_cast<int>(k) + 1);
      continue;
    }
    if (order[k] != shown || k != shown) Take(change.changed, k);
    ++shown;
  }
  return change;
}

RunLogChange RunLog::sortReplaced(std::size_t edited, bool runChanged) {
  const std::vector<std::size_t> order = DateOrder(runs_, runCount());
  PutInOrder(runs_, order);
  const auto to = static_cast<std::size_t>(std::find(order.begin(), order.end(), edited) - order.begin());
  RunLogChange change = RunLogChange::replaced(static_cast<int>(edited) + 1, static_cast<int>(to) + 1, {});
  for (std::size_t k = 0; k < order.size(); ++k) {
    // The run a list that moved the edited run from its slot to its new one
    // holds in slot k + 1.
    std::size_t shown = edited;
    if (k != to) {
      const std::size_t others = k < to ? k : k - 1;
      shown = others < edited ? others : others + 1;
    }
    if (order[k] != shown || k != shown || (k == to && runChanged)) Take(change.changed, k);
  }
  return change;
}

void RunLog::clear() {
  aboutToChange();
  runs_.clear();
  numbers_.clear();
  unsaved_ = false;
  const RunLogChange cleared = RunLogChange::cleared();
  for (const auto& [id, watcher] : watchers_) watcher(cleared);
}

void RunLog::load(ParsedRunLog&& parsed) {
  runs_ = std::move(parsed.runs);
  numbers_ = std::move(parsed.numbers);
  unsaved_ = false;
}

void RunLog::load(std::vector<RunRecord> runs) {
  runs.resize(std::min(runs.size(), static_cast<std::size_t>(kMaxRuns)));
  runs_ = std::move(runs);
  unsaved_ = false;
  numbers_.resize(runs_.size());
  for (std::size_t i = 0; i < numbers_.size(); ++i) numbers_[i] = static_cast<std::int16_t>(i + 1);
}

int RunLog::watch(Watcher watcher) {
  watchers_.emplace_back(++nextWatcher_, std::move(watcher));
  return nextWatcher_;
}

int RunLog::watchBeforeChange(std::function<void()> watcher) {
  beforeWatchers_.emplace_back(++nextWatcher_, std::move(watcher));
  return nextWatcher_;
}

void RunLog::unwatch(int id) {
  std::erase_if(watchers_, [id](const auto& entry) { return entry.first == id; });
  std::erase_if(beforeWatchers_, [id](const auto& entry) { return entry.first == id; });
}

void RunLog::aboutToChange() {
  for (const auto& [id, watcher] : beforeWatchers_) watcher();
}

void RunLog::changed(const RunLogChange& change) {
  // The main list shows the change before the file is written, so it shows even
  // when the write fails and says so.
  for (const auto& [id, watcher] : watchers_) watcher(change);
  storeLog();
}

bool RunLog::storeLog() {
  if (store_) unsaved_ = !store_(*this);
  return !unsaved_;
}

int ReferenceRun(int selectedSlot, int entryCount) { return selectedSlot > 0 ? selectedSlot : entryCount; }

namespace {

// The order matches f[0] to f[9] in ReadRunLine and the order AppendLogLine writes; the three must
// change together.
const std::vector<FieldKind> kRunFields = {
    FieldKind::Number, FieldKind::Text,   FieldKind::Number, FieldKind::Number, FieldKind::Number,
    FieldKind::Number, FieldKind::Number, FieldKind::Number, FieldKind::Text,   FieldKind::Text};

bool ReadRunLine(std::string_view line, std::vector<std::string_view>& f, std::int16_t& number, RunRecord& run) {
  if (line.find('\0') != std::string_view::npos) return false;
  if (!SplitRecordLine(line, kRunFields, f)) return false;
  // The numbers go straight into run, so a failure can leave it partly overwritten; the caller
  // must use it only after true.
  if (!ReadInt16Field(f[0], number) || !ReadInt16Field(f[2], run.day) || !ReadInt16Field(f[3], run.year) ||
      !ReadInt16Field(f[4], run.minutes) || !ReadSingleField(f[5], run.seconds) || !ReadInt16Field(f[6], run.miles) ||
      !ReadSingleField(f[7], run.tenths))
    return false;
  // An empty month would read as the end of the log and hide every later run.
  if (f[1].empty() || !IsStorableText(f[1]) || !IsStorableText(f[8]) || !IsStorableText(f[9])) return false;
  run.month = f[1];
  run.comment = f[8];
  run.kind = f[9];
  return true;
}

}  // namespace

ParsedRunLog ParseRunLogBytes(std::string_view bytes) {
  ParsedRunLog parsed;
  LoadOutcome& outcome = parsed.outcome;
  bytes = WithoutByteOrderMark(bytes);
  // One run a line: the rows are made once, not moved as they grow.
  const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  parsed.runs.reserve(std::min(lines, static_cast<std::size_t>(kMaxRuns)));
  parsed.numbers.reserve(parsed.runs.capacity());
  std::vector<std::string_view> fields;
  fields.reserve(kRunFields.size());
  RunRecord beyond;  // a run past the last the log holds, read for its date
  std::size_t at = 0;
  for (RawLine line; NextLine(bytes, at, line);) {
    if (IsBlankLine(line.text)) continue;
    std::int16_t number = 0;
    // A run is read straight into its row, which a line that is not one gives back.
    const bool full = parsed.runs.size() >= static_cast<std::size_t>(kMaxRuns);
    RunRecord& run = full ? beyond : parsed.runs.emplace_back();
    const bool readable = ReadRunLine(line.text, fields, number, run);
    if (!readable && !full) parsed.runs.pop_back();
    if (!readable || full) {
      outcome.setAside.emplace_back(line.raw);
      if (readable) {
        outcome.lastBeyond = DateWords(run.month, run.day, run.year);
        if (outcome.beyondCapacity++ == 0) outcome.firstBeyond = outcome.lastBeyond;
      }
      continue;
    }
    // The number is kept as the file has it; files the program wrote always hold the slot.
    parsed.numbers.push_back(number);
  }
  return parsed;
}

LoadOutcome ParseRunLog(std::string_view bytes, RunLog& log) {
  ParsedRunLog parsed = ParseRunLogBytes(bytes);
  LoadOutcome outcome = std::move(parsed.outcome);
  log.load(std::move(parsed));
  return outcome;
}

namespace {
void AppendLogLine(std::string& out, std::int16_t number, const RunRecord& run) {
  // A number brings its own comma; a quoted text does not, so the last field, the kind, ends
  // without one.
  auto field = [&out](const std::string& text) {
    out += text;
    out += ',';
  };
  auto quoted = [&out](const std::string& text) {
    out += '"';
    out += text;
    out += '"';
  };
  field(PlainNumber(number));
  quoted(run.month);
  out += ',';
  field(PlainNumber(run.day));
  field(PlainNumber(run.year));
  field(PlainNumber(run.minutes));
  field(PlainNumber(run.seconds));
  field(PlainNumber(run.miles));
  field(PlainNumber(run.tenths));
  quoted(run.comment);
  out += ',';
  quoted(run.kind);
  out += "\r\n";
}
}  // namespace

std::string FormatRunLog(const RunLog& log) {
  std::string bytes;
  bytes.reserve(log.runs().size() * 64);
  for (int slot = 1; slot <= log.runCount(); ++slot) AppendLogLine(bytes, log.runNumber(slot), log.run(slot));
  return bytes;
}

// The number is passed in, so the caller can show either the slot or the file's own number.
std::string RunListLine(const RunRecord& run, int number, LineForm form) {
  std::string line;
  line.reserve(32);
  line += NumToText(number);
  line += ',';
  line += run.month;
  line += ',';
  line += NumToText(std::int32_t{run.day});
  line += ',';
  line += NumToText(std::int32_t{run.year});
  if (form == LineForm::Long) {
    line += ',';
    line += run.kind;
  }
  return line;
}

}  // namespace stw
