#pragma once
// The run log on disk: loading it at start-up and rewriting it after every
// change, under the rule that keeps both logs' data safe.

#include "platform/datafile.h"
#include "runlog/runlog.h"

#include <QString>

class QWidget;

namespace stw {

// Fills the run log from Rezured.dat; a missing file is an empty log. Also
// removes what saves killed part-way left beside the program's files.
LoadSummary LoadRunLogFile(RunLog& runs);

// LoadRunLogFile in two steps, so that the file can be read while the title
// window is drawn. ReadRunLog may run on another thread: it reads and parses the
// file and touches no log. KeepRunLog, on the main thread, puts the runs in and
// does what else the load does (leftovers, lines set aside).
struct RunLogRead {
  QString dataFile;
  QString error;         // the file could not be read
  bool refused = false;  // error says already that the file will not be saved over
  ParsedRunLog parsed;
};
RunLogRead ReadRunLog();
LoadSummary KeepRunLog(RunLog& runs, RunLogRead&& read);

// Rewrites Rezured.dat from the run log. On failure the old file stays as it
// was, the log keeps the change, and the user is told (over parent); returns
// false then. A file that holds runs the start-up could not load is never
// written over.
bool SaveRunLog(QWidget* parent, RunLog& runs);

// Makes every change to the log rewrite Rezured.dat, any failure told over the
// window parent() gives at that moment.
void StoreRunLogInFile(RunLog& runs, std::function<QWidget*()> parent);

}  // namespace stw
