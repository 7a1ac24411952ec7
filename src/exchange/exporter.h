#pragma once
// File > Export Runs: the whole run log as CSV for spreadsheets, to a file the
// user picks in the standard dialog (which asks before replacing one), written
// through the same atomic save as the data files. The dialog's filter picks
// the form: commas, or semicolons and decimal commas, offered first where the
// desktop's language writes a decimal comma.

#include "runlog/runlog.h"
#include "store/store.h"

class QWidget;

namespace stw {

// True when the file was written. With an open store, each run's shoe goes in
// the Shoe column by name.
bool ExportRuns(QWidget* parent, const RunLog& runs, const Store* store = nullptr);

}  // namespace stw
