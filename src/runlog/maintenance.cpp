#include "runlog/maintenance.h"

#include "runlog/forms.h"

namespace stw {

// Wired by the data-maintenance work; until then the menu items do nothing.
void BackUpDataFiles(Forms&) {}
void ClearSampleData(Forms&) {}
void OpenManual(Forms&) {}
bool SampleDataCleared() { return false; }

}  // namespace stw
