#pragma once
// The File and Help menu services: backing up the data files, clearing the
// sample data, the sample flag in STW.INI, and opening the manual.

namespace stw {

class Forms;

void BackUpDataFiles(Forms& forms);
void ClearSampleData(Forms& forms);
void OpenManual(Forms& forms);
// True when STW.INI records that the sample data was cleared.
bool SampleDataCleared();

}  // namespace stw
