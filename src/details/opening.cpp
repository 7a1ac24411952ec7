/*
 * Reads a run's recording back by following its link in the store to the kept bytes and parsing
 * the linked part of them. RecordingOfRun puts the reason for a missing track into its result,
 * where TrackOfLink hands it out through error.
 */
#include "details/opening.h"

#include "exchange/keeping.h"
#include "exchange/runtracks.h"
#include "store/keeper.h"

namespace stw {

std::optional<RunTrack> TrackOfLink(const RunLink& link, QString* error) {
  const std::optional<std::string> bytes = ReadKeptRecording(link.recording, error);
  if (!bytes) return std::nullopt;
  return ReadRunTrack(RecordingFormatOfName(link.recording.format), *bytes, link.part, error);
}

RunRecording RecordingOfRun(const Store& store, const RunRecord& run) {
  RunRecording result;
  const std::optional<RunLink> link = store.linkOf(RunKeyOf(run));
  if (!link) {
    result.message = QStringLiteral("This run has no recording. Import its FIT, TCX or GPX file (File, Import "
                                    "Runs) to keep the recording with it.");
    return result;
  }
  // Set before the read, so the id and part are known even when the track cannot be read.
  result.recording = link->recording.id;
  result.part = link->part;
  QString error;
  result.track = TrackOfLink(*link, &error);
  if (!result.track) result.message = error;
  return result;
}

}  // namespace stw
