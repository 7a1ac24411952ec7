#pragma once
// The recording of a run of the log, read again from the original kept for it,
// for Run Details and the best efforts; or why there is none to read.

#include "exchange/runtrack.h"
#include "runlog/runrecord.h"
#include "store/store.h"

#include <QString>

#include <optional>

namespace stw {

struct RunRecording {
  std::optional<RunTrack> track;
  std::int64_t recording = 0;  // the kept recording's id, with part: one window a run's recording
  int part = 0;
  QString message;  // for the status line when there is no track
};
RunRecording RecordingOfRun(const Store& store, const RunRecord& run);
// The track of a link's recording read again from its kept original, or nothing with error set.
std::optional<RunTrack> TrackOfLink(const RunLink& link, QString* error);

}  // namespace stw
