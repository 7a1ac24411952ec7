#pragma once
// At Import, the originals of the recordings whose runs go into the log, and of
// those whose runs are in it already, kept in the recordings folder and linked
// to their runs in the store, so Run Details and the best efforts can read
// them again. Runs from a CSV file, or typed, have none.
//
// Import writes what is to be kept into the store first (pending keeps, one
// transaction), then the runs; the keeping itself (reading the files again,
// their digests, compressing, writing, linking) follows on other threads, so
// the import waits for none of it. A start after a program that ended first
// finds the pending keeps and does them.

#include "exchange/fileoutcome.h"
#include "store/store.h"

#include <QString>

#include <set>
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

// What the store is to keep for the requests; runs that are no recording have none.
std::vector<Store::PendingKeep> PendingKeepsOf(const std::vector<FileOutcome>& files,
                                               const std::vector<KeepRequest>& requests);

// The work of keeping, which touches no store: every pending keep's file read
// again, packed and, unless its digest is known, written into the folder,
// then all made durable together. It may run on any thread, one at a time.
struct KeepJob {
  std::vector<Store::Keeping> keeping;
  std::vector<std::int64_t> done;  // the pending keeps it did or gave up on
  int written = 0;
  QString problem;  // the first thing that could not be done, for the user
};
KeepJob RunKeepJob(const std::vector<Store::PendingKeep>& pending, const std::set<std::string>& knownDigests);

struct KeptRecordings {
  int linked = 0;   // runs given their recording
  int written = 0;  // recordings newly written into the folder
  QString problem;  // for the user; empty when all went
};
// Links what the job kept and drops its pending keeps, in one transaction.
KeptRecordings FinishKeepJob(Store& store, KeepJob&& job);
// The pending keeps done here and now, on this thread.
KeptRecordings KeepPendingNow(Store& store);
// Pending keeps whose runs the log does not hold (an import that ended before
// its runs were written) are dropped: what is left is what a start does.
void DropPendingOfRunsNotLogged(Store& store, const RunLog& runs);

// "FIT", "TCX", "GPX"; empty for a run that is no recording. And back.
std::string RecordingFormatName(RecordedIn format);
RecordedIn RecordingFormatOfName(const std::string& name);

}  // namespace stw
