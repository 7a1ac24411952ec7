#include "details/besteffort.h"

#include "details/opening.h"
#include "exchange/runtracks.h"
#include "store/keeper.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace stw {

std::vector<EffortPoint> EffortPath(const RunTrack& track) {
  std::vector<EffortPoint> path;
  path.reserve(track.points.size());
  double moving = 0;
  const TrackPoint* last = nullptr;
  for (const TrackPoint& point : track.points) {
    if (!point.meters) continue;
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
  std::map<std::pair<std::int64_t, int>, bool> done;
  // Only the runner's own distances can be missing where some are held: the
  // standard ones are worked out together.
  const bool others = distances.size() > StandardRaceDistances().size();
  if (others) {
    std::vector<double> meters;
    for (const StandardDistance& d : distances) meters.push_back(d.meters);
    for (const auto& held : store.recordingsWithBestEfforts(meters)) done.emplace(held, true);
  }
  for (const auto& [key, link] : others ? store.links() : store.linksWithoutBestEfforts()) {
    if (!done.emplace(std::pair{link.recording.id, link.part}, true).second) continue;
    std::vector<Store::BestEffort> efforts;
    QString error;
    if (const auto bytes = ReadKeptRecording(link.recording, &error)) {
      RecordedIn format = link.recording.format == "FIT"   ? RecordedIn::Fit
                          : link.recording.format == "TCX" ? RecordedIn::Tcx
                                                           : RecordedIn::Gpx;
      if (const auto track = ReadRunTrack(format, *bytes, link.part, &error)) efforts = BestEffortsOf(*track, distances);
    }
    // A recording that cannot be read counts as one too short, so it is not read again at every opening.
    if (efforts.empty())
      for (const StandardDistance& distance : distances) efforts.push_back({distance.meters, -1, 0});
    worked.push_back({link.recording.id, link.part, std::move(efforts)});
  }
  return store.keepBestEfforts(worked) ? static_cast<int>(worked.size()) : 0;
}

std::vector<PersonalRecord> RecordingRecords(const Store& store, const RunLog& runs, double meters) {
  std::vector<PersonalRecord> records;
  const std::vector<std::pair<std::string, double>> efforts = store.bestEffortsOfRuns(meters);
  if (efforts.empty()) return records;
  std::map<std::string, double> byKey(efforts.begin(), efforts.end());
  for (int slot = 1; slot <= runs.runCount(); ++slot) {
    const auto effort = byKey.find(RunKeyOf(runs.run(slot)));
    if (effort != byKey.end()) records.push_back({slot, effort->second, RecordSource::Recording});
  }
  return records;
}

}  // namespace stw
