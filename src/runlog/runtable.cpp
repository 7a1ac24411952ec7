/*
 * Fills, edits and writes out columns that share one slot index. A line is checked whole before
 * StoreRun spreads it over the columns. FormatRunLog walks to the first empty month rather than to
 * RunCount, so whatever changes the count must also set that end marker. Slot arguments are not
 * checked here: callers must pass slots that exist.
 */
#include "runlog/runtable.h"

#include "platform/calendar.h"
#include "platform/classic_text.h"
#include "platform/record_line.h"

#include <cmath>
#include <utility>

namespace stw {

// One entry more than the limit lets slot 5000 be its own index. The months start empty, so a new
// table already ends at slot 1.
RunTable::RunTable()
    : RunNumber(kMaxRuns + 1), RunMonth(kMaxRuns + 1), RunDay(kMaxRuns + 1), RunYear(kMaxRuns + 1),
      RunMinutes(kMaxRuns + 1), RunSeconds(kMaxRuns + 1), RunMiles(kMaxRuns + 1), RunTenths(kMaxRuns + 1),
      RunComment(kMaxRuns + 1), RunKind(kMaxRuns + 1) {}

void RunTable::CopySlot(int from, int to) {
  RunMonth[to] = RunMonth[from];
  RunDay[to] = RunDay[from];
  RunYear[to] = RunYear[from];
  RunComment[to] = RunComment[from];
  RunMinutes[to] = RunMinutes[from];
  RunSeconds[to] = RunSeconds[from];
  RunMiles[to] = RunMiles[from];
  RunTenths[to] = RunTenths[from];
  RunKind[to] = RunKind[from];
}

// RunNumber is left out: the number stays with the slot while the runs change places.
void RunTable::SwapSlots(int a, int b) {
  std::swap(RunMonth[a], RunMonth[b]);
  std::swap(RunDay[a], RunDay[b]);
  std::swap(RunYear[a], RunYear[b]);
  std::swap(RunMinutes[a], RunMinutes[b]);
  std::swap(RunSeconds[a], RunSeconds[b]);
  std::swap(RunMiles[a], RunMiles[b]);
  std::swap(RunTenths[a], RunTenths[b]);
  std::swap(RunComment[a], RunComment[b]);
  std::swap(RunKind[a], RunKind[b]);
}

void RunTable::Clear() {
  RunCount = 0;
  // Old values stay in the other slots, but a walk stops here before reaching them.
  RunMonth[1].clear();
}

// Neither RunCount nor the end marker is touched; AppendRun and ParseRunLogColumns see to those
// after the call.
void StoreRun(RunTable& table, int slot, const RunRecord& run) {
  table.RunNumber[slot] = static_cast<std::int16_t>(slot);
  table.RunMonth[slot] = run.month;
  table.RunDay[slot] = run.day;
  table.RunYear[slot] = run.year;
  table.RunMinutes[slot] = run.minutes;
  table.RunSeconds[slot] = run.seconds;
  table.RunMiles[slot] = run.miles;
  table.RunTenths[slot] = run.tenths;
  table.RunComment[slot] = run.comment;
  table.RunKind[slot] = run.kind;
}

bool AppendRun(RunTable& table, const RunRecord& run) {
  if (table.RunCount < 0 || table.RunCount >= kMaxRuns) return false;
  const int slot = table.RunCount + 1;
  StoreRun(table, slot, run);
  table.RunCount = static_cast<std::int16_t>(slot);
  // A run in slot 4999 puts the marker in slot 5000; one in slot 5000 gets none, as index 5001 is
  // past the columns.
  if (slot < kMaxRuns) table.RunMonth[static_cast<std::size_t>(slot) + 1].clear();
  return true;
}

int ReferenceRun(int selectedSlot, int entryCount) { return selectedSlot > 0 ? selectedSlot : entryCount; }

RunRecord RunAt(const RunTable& table, int slot) {
  // The values are matched by position, so they must follow the order of RunRecord's members.
  return {table.RunMonth[slot], table.RunDay[slot],   table.RunYear[slot],
          table.RunMinutes[slot], table.RunSeconds[slot], table.RunMiles[slot],
          table.RunTenths[slot], table.RunComment[slot], table.RunKind[slot]};
}

namespace {

// The order matches f[0] to f[9] in ReadRunLine and the order AppendRunLine writes.
const std::vector<FieldKind> kRunFields = {
    FieldKind::Number, FieldKind::Text,   FieldKind::Number, FieldKind::Number, FieldKind::Number,
    FieldKind::Number, FieldKind::Number, FieldKind::Number, FieldKind::Text,   FieldKind::Text};

bool ReadRunLine(std::string_view line, std::vector<std::string_view>& f, std::int16_t& number, RunRecord& run) {
  if (line.find('\0') != std::string_view::npos) return false;
  if (!SplitRecordLine(line, kRunFields, f)) return false;
  // A failure partway leaves run with some fields of this line, so the caller stores it only after
  // true.
  if (!ReadInt16Field(f[0], number) || !ReadInt16Field(f[2], run.day) || !ReadInt16Field(f[3], run.year) ||
      !ReadInt16Field(f[4], run.minutes) || !ReadSingleField(f[5], run.seconds) || !ReadInt16Field(f[6], run.miles) ||
      !ReadSingleField(f[7], run.tenths))
    return false;
  // An empty month would read as the end marker and hide every later run.
  if (f[1].empty() || !IsStorableText(f[1]) || !IsStorableText(f[8]) || !IsStorableText(f[9])) return false;
  run.month = f[1];
  run.comment = f[8];
  run.kind = f[9];
  return true;
}

}  // namespace

LoadOutcome ParseRunLogColumns(std::string_view bytes, RunTable& table, std::int16_t& count) {
  LoadOutcome outcome;
  count = 0;
  bytes = WithoutByteOrderMark(bytes);
  std::vector<std::string_view> fields;
  fields.reserve(kRunFields.size());
  // One record serves all lines: a successful read sets every field, so nothing carries over from
  // the line before.
  RunRecord run;
  for (const RawLine& line : SplitLines(bytes)) {
    if (IsBlankLine(line.text)) continue;
    std::int16_t number = 0;
    const bool readable = ReadRunLine(line.text, fields, number, run);
    // A readable run past the limit is set aside like a bad line, but also counted and dated for
    // the outcome.
    if (!readable || count >= kMaxRuns) {
      outcome.setAside.emplace_back(line.raw);
      if (readable) {
        outcome.lastBeyond = DateWords(run.month, run.day, run.year);
        if (outcome.beyondCapacity++ == 0) outcome.firstBeyond = outcome.lastBeyond;
      }
      continue;
    }
    int slot = count + 1;
    // StoreRun writes the slot as the number, so the file's number has to be put in after it.
    StoreRun(table, slot, run);
    // The number is kept as the file has it; files the program wrote always hold the slot.
    table.RunNumber[slot] = number;
    count = static_cast<std::int16_t>(slot);
  }
  // Hides runs an earlier, longer load left in later slots. A full table has no slot for the
  // marker.
  if (count < kMaxRuns) table.RunMonth[count + 1].clear();
  return outcome;
}

LoadOutcome ParseRunLog(std::string_view bytes, RunTable& table) {
  // RunCount itself is the counter here, so it drops to 0 at once and rises as the lines are read.
  return ParseRunLogColumns(bytes, table, table.RunCount);
}

namespace {
void AppendRunLine(std::string& out, const RunTable& t, int i) {
  auto field = [&out](const std::string& text) {
    out += text;
    out += ',';
  };
  field(PlainNumber(t.RunNumber[i]));
  out += '"';
  out += t.RunMonth[i];
  out += "\",";
  field(PlainNumber(t.RunDay[i]));
  field(PlainNumber(t.RunYear[i]));
  field(PlainNumber(t.RunMinutes[i]));
  field(PlainNumber(t.RunSeconds[i]));
  field(PlainNumber(t.RunMiles[i]));
  field(PlainNumber(t.RunTenths[i]));
  out += '"';
  out += t.RunComment[i];
  out += "\",\"";
  out += t.RunKind[i];
  out += "\"\r\n";
}
}  // namespace

std::string FormatRunLog(const RunTable& table) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(table.RunCount) * 64);
  // The upper bound ends the walk in a full table, which has no end marker.
  for (int i = 1; i <= kMaxRuns; ++i) {
    if (table.RunMonth[i].empty()) break;
    AppendRunLine(bytes, table, i);
  }
  return bytes;
}

std::string RunListLine(const RunTable& t, int slot, int number, LineForm form) {
  std::string line;
  line.reserve(32);
  line += NumToText(number);
  line += ',';
  line += t.RunMonth[slot];
  line += ',';
  line += NumToText(std::int32_t{t.RunDay[slot]});
  line += ',';
  line += NumToText(std::int32_t{t.RunYear[slot]});
  if (form == LineForm::Long) {
    line += ',';
    line += t.RunKind[slot];
  }
  return line;
}

void DeleteRun(RunTable& table, int slot) {
  // Going upward reads each slot before it is overwritten. Deleting slot 2 of 5 copies 3 to 2, 4
  // to 3 and 5 to 4; the count becomes 4 and the month of slot 5 is cleared.
  for (int i = slot; i <= table.RunCount - 1; ++i) table.CopySlot(i + 1, i);
  table.RunCount = static_cast<std::int16_t>(table.RunCount - 1);
  table.RunMonth[table.RunCount + 1].clear();
}

}  // namespace stw
