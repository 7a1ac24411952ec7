/*
 * Reduces log runs to efforts with a VDOT and builds tables from them. VdotEffort is the gate
 * through which both BestRecentEffort and VdotOverTime pass their runs, so the two agree on what
 * counts. RacePredictions hands the one effort that BestRecentEffort picks to the three models,
 * while RecordsByDistance works from times alone, without VDOT. Slots count from 1, and nothing is
 * kept between calls.
 */
#include "stats/predictiontable.h"

#include "runlog/rundates.h"

#include <algorithm>

namespace stw {

namespace {

constexpr double kMetersPerMile = 1609.344;

}  // namespace

double LogRunMeters(const RunRecord& run) {
  return (run.miles + static_cast<double>(run.tenths) / 10) * kMetersPerMile;
}

std::optional<RunEffort> VdotEffort(const RunLog& runs, int slot) {
  const RunRecord& run = runs.run(slot);
  const double meters = LogRunMeters(run);
  const double seconds = LogRunSeconds(run);
  if (!CountsForVdot(meters, seconds)) return std::nullopt;
  const std::optional<double> vdot = Vdot(meters, seconds);
  if (!vdot) return std::nullopt;
  return RunEffort{slot, meters, seconds, *vdot, run.kind == "R"};
}

std::optional<RunEffort> BestRecentEffort(const RunLog& runs, long long today, int weeks) {
  // Today is one of the days, so 12 weeks up to day 1000 begin at 1000 - 84 + 1 = 917. Zero or
  // negative weeks put first after today, and no run matches.
  const long long first = today - 7LL * std::max(weeks, 0) + 1;
  std::optional<RunEffort> best;
  for (int slot = 1; slot <= runs.runCount(); ++slot) {
    const RunRecord& run = runs.run(slot);
    const long long day = SortDateKey(run.month, run.day, run.year);
    if (day == kNoDate || day < first || day > today) continue;
    const std::optional<RunEffort> effort = VdotEffort(runs, slot);
    if (effort && (!best || effort->vdot >= best->vdot)) best = effort;
  }
  return best;
}

PredictionTable RacePredictions(const RunLog& runs, long long today, int weeks) {
  PredictionTable table;
  table.basis = BestRecentEffort(runs, today, weeks);
  if (!table.basis) return table;
  const RunEffort& e = *table.basis;
  for (const StandardDistance& d : StandardRaceDistances())
    table.rows.push_back({d, RiegelSeconds(e.meters, e.seconds, d.meters), VdotSeconds(e.vdot, d.meters),
                          CameronSeconds(e.meters, e.seconds, d.meters), e.slot});
  return table;
}

std::vector<DistanceRecords> RecordsByDistance(const RunLog& runs, const ExtraRecords& extra,
                                               const std::vector<StandardDistance>& distances) {
  std::vector<DistanceRecords> table;
  for (const StandardDistance& d : distances) {
    std::vector<PersonalRecord> records = LogRecords(runs, d.meters);
    // Calling an empty function would throw. The extra records go in after the log's, so the
    // stable sort in FastestRecords puts the log's run first at equal times.
    if (extra) {
      std::vector<PersonalRecord> more = extra(d);
      records.insert(records.end(), more.begin(), more.end());
    }
    table.push_back({d, FastestRecords(std::move(records))});
  }
  return table;
}

VdotHistory VdotOverTime(const RunLog& runs) {
  VdotHistory history;
  // Each point's month, as an index into months, or none.
  std::vector<std::optional<std::size_t>> monthOf;
  for (int slot = 1; slot <= runs.runCount(); ++slot) {
    const std::optional<RunEffort> effort = VdotEffort(runs, slot);
    if (!effort) continue;
    // monthBest starts as the run's own VDOT and stays so when its month text names no month.
    history.runs.push_back({slot, effort->vdot, effort->race, effort->vdot});
    const RunRecord& run = runs.run(slot);
    const std::optional<int> month = MonthOfName(run.month);
    if (!month) {
      // The empty entry keeps monthOf in step with history.runs; the last loop reads both by the
      // same index.
      monthOf.emplace_back();
      continue;
    }
    auto found = std::find_if(history.months.begin(), history.months.end(), [&](const MonthBest& m) {
      return m.year == run.year && m.month == *month;
    });
    if (found == history.months.end()) {
      history.months.push_back({run.year, *month, slot, effort->vdot});
      // push_back can move the vector's storage, so the iterator is taken afresh.
      found = history.months.end() - 1;
    } else if (effort->vdot > found->vdot) {
      found->slot = slot;
      found->vdot = effort->vdot;
    }
    monthOf.emplace_back(static_cast<std::size_t>(found - history.months.begin()));
  }
  // This needs a second pass because a later run can still raise the best of its month.
  for (std::size_t i = 0; i < history.runs.size(); ++i)
    if (monthOf[i]) history.runs[i].monthBest = history.months[*monthOf[i]].vdot;
  return history;
}

}  // namespace stw
