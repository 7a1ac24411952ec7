#pragma once
// Best efforts inside kept recordings: the fastest stretch of each race
// distance within a run's recording, by its points' distance and moving time,
// worked out once for each recording and kept in the store.

#include "exchange/runtrack.h"
#include "runlog/runlog.h"
#include "stats/predictions.h"
#include "stats/records.h"
#include "store/store.h"

#include <vector>

namespace stw {

// The points a best effort reads: the distance run and the moving time, the
// stretch that leads into a pause left out of the time (Qt-free).
std::vector<EffortPoint> EffortPath(const RunTrack& track);

// The fastest stretch of each distance in the track (seconds below 0 where it is shorter).
std::vector<Store::BestEffort> BestEffortsOf(const RunTrack& track,
                                             const std::vector<StandardDistance>& distances = StandardRaceDistances());

// Works out the best efforts of every linked recording the store does not
// hold all the distances' of yet. How many recordings it worked out.
int FillBestEfforts(Store& store, const std::vector<StandardDistance>& distances = StandardRaceDistances());

// The runs of the log with a best effort over meters in their recording, as
// records from recordings.
std::vector<PersonalRecord> RecordingRecords(const Store& store, const RunLog& runs, double meters);

}  // namespace stw
