#include "details/opening.h"

#include "exchange/runtracks.h"
#include "store/keeper.h"

namespace stw {

namespace {

RecordedIn FormatOfName(const std::string& name) {
  if (name == "FIT") return RecordedIn::Fit;
  if (name == "TCX") return RecordedIn::Tcx;
  if (name == "GPX") return RecordedIn::Gpx;
  return RecordedIn::Other;
}

}  // namespace

RunRecording RecordingOfRun(const Store& store, const RunRecord& run) {
  RunRecording result;
  const std::optional<RunLink> link = store.linkOf(RunKeyOf(run));
  if (!link) {
    result.message = QStringLiteral("This run has no recording. Import its FIT, TCX or GPX file (File, Import "
                                    "Runs) to keep the recording with it.");
    return result;
  }
  result.recording = link->recording.id;
  result.part = link->part;
  QString error;
  const std::optional<std::string> bytes = ReadKeptRecording(link->recording, &error);
  if (!bytes) {
    result.message = error;
    return result;
  }
  result.track = ReadRunTrack(FormatOfName(link->recording.format), *bytes, link->part, &error);
  if (!result.track)
    result.message = QStringLiteral("The recording of this run could not be read again (%1).").arg(error);
  return result;
}

}  // namespace stw
