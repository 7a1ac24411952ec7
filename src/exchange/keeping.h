#pragma once
// At Import, the originals of the recordings whose runs go into the log, and of
// those whose runs are in it already, kept in the recordings folder and linked
// to their runs in the store, so Run Details and the best efforts can read
// them again. Runs from a CSV file, or typed, have none.

#include "exchange/fileoutcome.h"
#include "store/store.h"

#include <QString>

#include <string>
#include <vector>

namespace stw {

// One run to link: the found run (its file among the outcomes, which run of
// that file it was) and the log's run it is linked as.
struct KeepRequest {
  int file = 0;
  int inFile = 0;
  RunRecord run;   // as the log holds it
  RecordedIn format = RecordedIn::Other;
};

struct KeptRecordings {
  int linked = 0;    // runs given their recording
  int written = 0;   // recordings newly written into the folder
  QString problem;   // the first thing that could not be done, for the user; empty when all went
};
// Keeps what it can: a recording that cannot be read again or written is passed
// over, the others kept. The store must be open.
KeptRecordings KeepRecordings(Store& store, const std::vector<FileOutcome>& files,
                              const std::vector<KeepRequest>& requests);

// "FIT", "TCX", "GPX"; empty for a run that is no recording.
std::string RecordingFormatName(RecordedIn format);

}  // namespace stw
