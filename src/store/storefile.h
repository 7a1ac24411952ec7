#pragma once
// The program's store in its data folder, opened for the program: a file the
// program must not write is renamed aside (with its WAL and shared-memory
// files) and a new store made in its place; one another program holds is left
// alone for this run. Either way the run log and the health log go on as before.

#include "store/store.h"

#include <QString>

namespace stw {

QString StoreFileName();

struct StoreOpening {
  bool open = false;
  // For the user when something was wrong, naming the file and what was done; empty otherwise.
  QString report;
  QString setAsideAs;  // the name the unusable file now has
};
// The start opens the store only where there is one, so a folder without
// recordings holds no file of it; the first recording kept makes it.
enum class StoreUse { IfThere, MakeIfMissing };
StoreOpening OpenProgramStore(Store& store, StoreUse use = StoreUse::MakeIfMissing);

}  // namespace stw
