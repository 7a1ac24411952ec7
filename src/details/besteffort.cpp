/*
 * Turns a recording's points into a path of distance against moving time, finds the fastest
 * stretch of each race distance on it, and keeps the results in the store by recording and part.
 * FillBestEfforts reads and works out what the store still lacks, through TrackOfLink and
 * BestEffortsOf. RecordingRecords only looks up what is kept, so a new recording counts there once
 * a fill has stored its efforts.
 */
#include "details/besteffort.h"

#include "details/opening.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace stw {

std::vector<EffortPoint> EffortPath(const RunTrack& track) {
  std::vector<EffortPoint> path;
  path.reserve(track.points.size());
  double moving = 0;
  const TrackPoint* last = nullptr;
  for (const TrackPoint& point : track.points) {
    if (!point.meters) continue;
    // Time runs from the last point that had a distance, and the step into a point after a pause
    // adds none: points at 0, 5, 65 (after a pause) and 70 seconds give 0, 5, 5 and 10.
    if (last && !point.afterPause) moving += static_cast<double>(point.timeMs - last->timeMs) / 1000;
    // Distance never runs back: a recording's odometer may stutter.
    const double meters = path.empty() ? *point.meters : std::max(path.back().meters, *point.meters);
    path.push_back({meters, moving});
    last = &point;
  }
  return path;
}

std::vector<Store::BestEffort> BestEffortsOf(const RunTrack& track, const std::vector<StandardDistance>& distances) {
  const std::vector<EffortPoint> path = EffortPath(track);
  std::vector<Store::BestEffort> efforts;
  for (const StandardDistance& distance : distances) {
    Store::BestEffort effort{distance.meters, -1, 0};
    if (const auto stretch = FastestStretch(path, distance.meters)) {
      effort.seconds = stretch->seconds;
      effort.startMeters = stretch->startMeters;
    }
    efforts.push_back(effort);
  }
  return efforts;
}

int FillBestEfforts(Store& store, const std::vector<StandardDistance>& distances) {
  std::vector<Store::RecordingEfforts> worked;
  // The recordings that hold every distance's effort already, and then each
  // other recording once, however many runs it is linked to.
  std::vector<double> meters;
  for (const StandardDistance& d : distances) meters.push_back(d.meters);
  std::set<std::pair<std::int64_t, int>> done;
  for (const auto& held : store.recordingsWithBestEfforts(meters)) done.insert(held);
  for (const auto& [key, link] : store.links()) {
    // The insert fails for a recording the store already holds and for one met earlier in this
    // loop. The part belongs to the key, so two parts of one recording are worked out separately.
    if (!done.insert({link.recording.id, link.part}).second) continue;
    std::vector<Store::BestEffort> efforts;
    QString error;
    if (const auto track = TrackOfLink(link, &error)) efforts = BestEffortsOf(*track, distances);
    // A recording that cannot be read counts as one too short, so it is not read again at every opening.
    if (efforts.empty())
      for (const StandardDistance& distance : distances) efforts.push_back({distance.meters, -1, 0});
    worked.push_back({link.recording.id, link.part, std::move(efforts)});
  }
  // One call keeps all the results; if it fails, the count is 0.
  return store.keepBestEfforts(worked) ? static_cast<int>(worked.size()) : 0;
}

std::vector<PersonalRecord> RecordingRecords(const Store& store, const RunLog& runs, double meters) {
  std::vector<PersonalRecord> records;
  const std::vector<std::pair<std::string, double>> efforts = store.bestEffortsOfRuns(meters);
  if (efforts.empty()) return records;
  std::map<std::string, double> byKey(efforts.begin(), efforts.end());
  // Slots count from 1, so the records come out in slot order.
  for (int slot = 1; slot <= runs.runCount(); ++slot) {
    const auto effort = byKey.find(RunKeyOf(runs.run(slot)));
    if (effort != byKey.end()) records.push_back({slot, effort->second, RecordSource::Recording});
  }
  return records;
}

}  // namespace stw
