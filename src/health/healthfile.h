#pragma once
// The health log on disk. Every operation that needs the readings reads the
// file afresh into the health table and keeps the count to itself.

#include "health/healthlog.h"
#include "runlog/datafiles.h"

class QWidget;

namespace stw {

struct HealthFileLoad {
  int count = 0;
  LoadSummary summary;  // what was set aside into Health.bad, or could not be read
};

// Reads Health.dat into slots 1..count; a missing file is an empty log.
HealthFileLoad LoadHealthLogFile(HealthTable& health);

// Rewrites Health.dat from slots 1..count (stopping at an empty month). On
// failure the old file stays intact and the user is told; returns false then.
// A file the last read could not take in whole is never written over.
bool SaveHealthLog(QWidget* parent, const HealthTable& health, int count);

}  // namespace stw
