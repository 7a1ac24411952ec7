#pragma once
// The File and Help menu services: backing up the data files, clearing the
// sample data, the sample flag in STW.INI, and opening the manual.

class QAction;
class QWidget;

namespace stw {

class RunLog;
class Store;

// Each shows its messages over parent, the main window.
// Back Up copies the two data files, and the store and the kept recordings
// where there is one: the store whole through SQLite's own backup, the
// recordings into a folder beside the copies.
void BackUpDataFiles(QWidget* parent, Store* store = nullptr);
// Empties the run log (and with it the main window's run list) with the files, and
// disables clearMenu once the sample data is gone.
void ClearSampleData(QWidget* parent, RunLog& runs, QAction* clearMenu);
void OpenManual(QWidget* parent);
// True when STW.INI records that the sample data was cleared.
bool SampleDataCleared();

}  // namespace stw
