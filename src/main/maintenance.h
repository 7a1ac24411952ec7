#pragma once
// The File and Help menu services: backing up the data files, clearing the
// sample data, the sample flag in STW.INI, and opening the manual.

class QAction;
class QWidget;

namespace stw {

class RunLog;

// Each shows its messages over parent, the main window.
void BackUpDataFiles(QWidget* parent);
// Empties the run log (and with it the main window's run list) with the files, and
// disables clearMenu once the sample data is gone.
void ClearSampleData(QWidget* parent, RunLog& runs, QAction* clearMenu);
void OpenManual(QWidget* parent);
// True when STW.INI records that the sample data was cleared.
bool SampleDataCleared();

}  // namespace stw
