// The merge of imported runs into the log on arbitrary bytes: a run log file,
// then after a NUL the found runs as lines of the same form (a line's number
// says which imported file it came from). A first byte of 0xF0 or more fills
// the log with its runs over and over until it has room for only that byte's
// low four bits more, so that the 5000-run limit is reached (a full log is
// slow to check, so only one input in sixteen asks for one).
// PrepareFound keeps every found run, in date order, and checks none that the
// log holds already; the merge of the checked runs keeps the log within 5000
// runs, a refused one changes nothing and tells no one, an accepted one adds
// exactly those runs and tells once; and the log's file reads back as the log.

#include "check.h"
#include "exchange/runimport.h"
#include "runlog/picklists.h"
#include "runlog/rundates.h"
#include "runlog/runlog.h"
#include "runlog/runrecord.h"
#include "runlog/sort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

// The fields, the texts by reference and the singles to the bit, as a copy keeps them.
auto Fields(const stw::RunRecord& r) {
  return std::tuple<const std::string&, std::int16_t, std::int16_t, std::int16_t, std::uint32_t, std::int16_t,
                    std::uint32_t, const std::string&, const std::string&>(
      r.month, r.day, r.year, r.minutes, std::bit_cast<std::uint32_t>(r.seconds), r.miles,
      std::bit_cast<std::uint32_t>(r.tenths), r.comment, r.kind);
}

bool Same(const stw::RunRecord& a, const stw::RunRecord& b) { return Fields(a) == Fields(b); }

// A multiset's fingerprint: the sum of its runs' hashes, which no order
// changes. Sorting 5000 runs in this file would cost more than the merge
// itself, since libFuzzer traces every comparison made here.
std::uint64_t RunHash(const stw::RunRecord& r) {
  std::uint64_t h = std::hash<std::string_view>{}(r.month) * 3 + std::hash<std::string_view>{}(r.comment) * 5 +
                    std::hash<std::string_view>{}(r.kind) * 7;
  for (std::uint64_t v : {std::uint64_t(std::uint16_t(r.day)), std::uint64_t(std::uint16_t(r.year)),
                          std::uint64_t(std::uint16_t(r.minutes)), std::uint64_t(std::bit_cast<std::uint32_t>(r.seconds)),
                          std::uint64_t(std::uint16_t(r.miles)), std::uint64_t(std::bit_cast<std::uint32_t>(r.tenths))})
    h = (h ^ v) * 0x100000001B3ULL;
  return h;
}

std::uint64_t Fingerprint(const std::vector<stw::RunRecord>& runs) {
  std::uint64_t sum = 0;
  for (const stw::RunRecord& r : runs) sum += RunHash(r);
  return sum;
}

bool SameRuns(const std::vector<stw::RunRecord>& a, const std::vector<stw::RunRecord>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), Same);
}

// A run as the import's readers can give one: the CSV reader's bounds.
bool Importable(const stw::RunRecord& r) {
  return stw::kWholeRunValues.holds(r.minutes) && stw::kWholeRunValues.holds(r.miles) &&
         stw::kSingleRunValues.holds(r.seconds) && stw::kSingleRunValues.holds(r.tenths) &&
         r.comment.size() <= stw::kMaxCommentChars;
}

// A run as a logged run's duplicate: its day, to the second, to the tenth.
auto Key(long long day, const stw::RunRecord& r) {
  return std::tuple(day, std::llround(r.minutes * 60.0 + r.seconds), std::llround(r.miles * 10.0 + r.tenths));
}

// The change names a slot for each new run, in ascending order, and those slots
// hold the new runs. With them put in, the old runs kept in order between them,
// every slot outside the changed range holds the run it held before, under the
// same slot number.
void CheckRowsTold(const stw::RunLogChange& change, const std::vector<stw::RunRecord>& before,
                   const std::vector<stw::RunRecord>& added, const stw::RunLog& log) {
  const std::vector<int>& slots = change.addedSlots;
  FUZZ_CHECK(slots.size() == added.size());
  FUZZ_CHECK(std::adjacent_find(slots.begin(), slots.end(), std::greater_equal<int>()) == slots.end());
  FUZZ_CHECK(slots.front() >= 1 && slots.back() <= log.runCount());
  FUZZ_CHECK(change.changed.empty() || (change.changed.first >= 1 && change.changed.last <= log.runCount()));
  std::vector<stw::RunRecord> placed;
  std::size_t next = 0, old = 0;
  for (int slot = 1; slot <= log.runCount(); ++slot) {
    if (next < slots.size() && slots[next] == slot) {
      placed.push_back(log.run(slot));
      ++next;
      continue;
    }
    const bool changed = slot >= change.changed.first && slot <= change.changed.last;
    FUZZ_CHECK(changed || (old + 1 == static_cast<std::size_t>(slot) && Same(log.run(slot), before[old])));
    ++old;
  }
  FUZZ_CHECK(Fingerprint(placed) == Fingerprint(added));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t fill = data[0];
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t nul = std::min(bytes.find('\0'), bytes.size());
  stw::ParsedRunLog logged = stw::ParseRunLogBytes(bytes.substr(0, nul));
  stw::ParsedRunLog imported = stw::ParseRunLogBytes(bytes.substr(std::min(nul + 1, bytes.size())));

  stw::RunLog log;
  if (fill >= 0xF0) {
    std::vector<stw::RunRecord> runs = logged.runs;
    if (runs.empty()) {
      stw::RunRecord run;
      run.month = "January ";
      run.day = 1;
      run.year = 2024;
      runs.push_back(run);
    }
    const std::size_t wanted = static_cast<std::size_t>(stw::kMaxRuns - (fill & 0x0F));
    for (std::size_t i = 0; runs.size() < wanted; ++i) runs.push_back(runs[i]);
    runs.resize(wanted);
    log.load(std::move(runs));
  } else {
    log.load(std::move(logged));
  }
  FUZZ_CHECK(log.runCount() <= stw::kMaxRuns);

  std::vector<stw::FoundRun> found;
  for (std::size_t i = 0; i < imported.runs.size(); ++i)
    if (Importable(imported.runs[i])) {
      stw::FoundRun f;
      f.run = imported.runs[i];
      f.file = static_cast<std::uint16_t>(imported.numbers[i]) % 3;
      found.push_back(std::move(f));
    }
  std::vector<stw::FoundRun> prepared = found;
  stw::PrepareFound(log, prepared);

  // Every found run is kept, by date, a day's runs in the order they were found.
  std::vector<std::size_t> order(found.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto day = [](const stw::RunRecord& r) { return stw::SortDateKey(r.month, r.day, r.year); };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return day(found[a].run) < day(found[b].run); });
  FUZZ_CHECK(prepared.size() == found.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    FUZZ_CHECK(Same(prepared[i].run, found[order[i]].run));
    FUZZ_CHECK(prepared[i].file == found[order[i]].file);
  }

  // A checked run is dated in a year of the year list and is none of the log's.
  std::vector<decltype(Key(0, {}))> held;
  for (const stw::RunRecord& r : log.runs())
    if (long long d = stw::RunDateKey(r); d != stw::kNoDate) held.push_back(Key(d, r));
  std::vector<stw::RunRecord> chosen;
  for (const stw::FoundRun& f : prepared) {
    if (!f.checked) continue;
    FUZZ_CHECK(f.duplicate == stw::Duplicate::None && stw::kYearPicks.holds(f.run.year));
    FUZZ_CHECK(std::find(held.begin(), held.end(), Key(day(f.run), f.run)) == held.end());
    chosen.push_back(f.run);
  }

  const std::vector<stw::RunRecord> before = log.runs();
  std::vector<std::int16_t> numbers;
  for (int slot = 1; slot <= log.runCount(); ++slot) numbers.push_back(log.runNumber(slot));
  int told = 0, stored = 0;
  stw::RunLogChange heard;
  log.watch([&](const stw::RunLogChange& change) {
    FUZZ_CHECK(change.kind == stw::RunLogChange::Kind::AddedMany);
    heard = change;
    ++told;
  });
  log.setStore([&](stw::RunLog&) { return ++stored, true; });

  const bool fits = !chosen.empty() && chosen.size() <= static_cast<std::size_t>(log.roomLeft());
  const bool added = log.addMany(chosen);
  FUZZ_CHECK(added == fits);
  FUZZ_CHECK(log.runCount() <= stw::kMaxRuns);
  if (added) {
    FUZZ_CHECK(log.runs().size() == before.size() + chosen.size());
    FUZZ_CHECK(Fingerprint(log.runs()) == Fingerprint(before) + Fingerprint(chosen));
    FUZZ_CHECK(told == 1 && stored == 1 && !log.unsavedChanges());
    CheckRowsTold(heard, before, chosen, log);
  } else {
    FUZZ_CHECK(SameRuns(log.runs(), before));
    for (int slot = 1; slot <= log.runCount(); ++slot)
      FUZZ_CHECK(log.runNumber(slot) == numbers[static_cast<std::size_t>(slot - 1)]);
    FUZZ_CHECK(told == 0 && stored == 0);
  }

  // What the store would write reads back as the log. (A refused merge left
  // the log as it was; the run log target checks that a reread log writes the
  // same bytes. A full log's round trip is most of this target's time.)
  if (!added) return 0;
  const std::string file = stw::FormatRunLog(log);
  stw::RunLog again;
  stw::LoadOutcome outcome = stw::ParseRunLog(file, again);
  FUZZ_CHECK(outcome.setAside.empty());
  // By value: a logged -0 is written as 0.
  FUZZ_CHECK(again.runs() == log.runs());
  return 0;
}
