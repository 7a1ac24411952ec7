/*
 * Finds personal records in two ways: FastestStretch searches a recording's points for its
 * quickest stretch of a distance, and LogRecords picks the log runs whose distance matches to the
 * tenth of a mile. FastestRecords then ranks a mixed list, with one entry for each run. The path
 * must be in order of distance, since the search only moves forward along it.
 */
#include "stats/records.h"

#include <algorithm>
#include <cmath>

namespace stw {

namespace {

constexpr double kMetersPerMile = 1609.344;

// The time at distance m on the segment from a to b, by the distance.
double SecondsAt(const EffortPoint& a, const EffortPoint& b, double m) {
  // Two points at the same distance would divide by zero below; the earlier point's time is taken.
  if (b.meters <= a.meters) return a.seconds;
  return a.seconds + (b.seconds - a.seconds) * (m - a.meters) / (b.meters - a.meters);
}

}  // namespace

std::optional<Stretch> FastestStretch(const std::vector<EffortPoint>& path, double meters) {
  // Written as !(meters > 0) so that NaN is refused too.
  if (path.size() < 2 || !(meters > 0) || path.back().meters - path.front().meters < meters) return std::nullopt;
  std::optional<Stretch> best;
  // Time changes linearly between points, so a fastest stretch can be found with one end on a
  // point. The two loops below therefore try each point as an end and as a start. On a tie the
  // first one offered stays.
  const auto offer = [&best](double seconds, double startMeters) {
    if (!best || seconds < best->seconds) best = Stretch{seconds, startMeters};
  };
  // Stretches that end at a point: their start lies between two earlier points.
  std::size_t s = 0;
  for (std::size_t e = 1; e < path.size(); ++e) {
    const double from = path[e].meters - meters;
    if (from < path.front().meters) continue;
    while (s + 1 < e && path[s + 1].meters <= from) ++s;
    offer(path[e].seconds - SecondsAt(path[s], path[s + 1], from), from);
  }
  // Stretches that start at a point: their end lies between two later points.
  std::size_t t = 1;
  for (std::size_t b = 0; b + 1 < path.size(); ++b) {
    const double to = path[b].meters + meters;
    if (to > path.back().meters) break;
    // The end segment may not begin before point b, so t is at least b + 1.
    t = std::max(t, b + 1);
    while (t < path.size() - 1 && path[t].meters < to) ++t;
    offer(SecondsAt(path[t - 1], path[t], to) - path[b].seconds, path[b].meters);
  }
  return best;
}

bool LogRunIsDistance(const RunRecord& run, double meters) {
  // Compares whole tenths: 5000 m is 3.107 miles, which rounds to 31, the same as 3 miles and 1
  // tenth.
  const long long runTenths = run.miles * 10LL + std::llround(run.tenths);
  return runTenths == std::llround(meters / kMetersPerMile * 10);
}

double LogRunSeconds(const RunRecord& run) { return run.minutes * 60.0 + run.seconds; }

std::vector<PersonalRecord> LogRecords(const RunLog& runs, double meters) {
  std::vector<PersonalRecord> records;
  for (int slot = 1; slot <= runs.runCount(); ++slot) {
    const RunRecord& run = runs.run(slot);
    // A run without a time would otherwise rank as the fastest.
    if (LogRunIsDistance(run, meters) && LogRunSeconds(run) > 0)
      records.push_back({slot, LogRunSeconds(run), RecordSource::Log});
  }
  std::stable_sort(records.begin(), records.end(),
                   [](const PersonalRecord& a, const PersonalRecord& b) { return a.seconds < b.seconds; });
  return records;
}

std::vector<PersonalRecord> FastestRecords(std::vector<PersonalRecord> records, std::size_t count) {
  // Sorting comes before the check for repeated slots, so the entry kept for a run is its faster
  // one.
  std::stable_sort(records.begin(), records.end(),
                   [](const PersonalRecord& a, const PersonalRecord& b) { return a.seconds < b.seconds; });
  std::vector<PersonalRecord> fastest;
  for (const PersonalRecord& record : records) {
    if (fastest.size() == count) break;
    const bool listed = std::any_of(fastest.begin(), fastest.end(),
                                    [&record](const PersonalRecord& r) { return r.slot == record.slot; });
    if (!listed) fastest.push_back(record);
  }
  return fastest;
}

}  // namespace stw
