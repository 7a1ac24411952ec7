#pragma once
// Personal records over a race distance, from two sources: runs of the log
// whose distance is the race distance to the tenth of a mile the log keeps,
// and the fastest stretch of that distance inside a kept recording (a best
// effort), its pauses left out. Qt-free.

#include "runlog/runlog.h"

#include <optional>
#include <vector>

namespace stw {

// A point of a recording as a best effort reads it: the distance run and the
// moving time since the start, pauses taken out of the time.
struct EffortPoint {
  double meters = 0;
  double seconds = 0;
};

struct Stretch {
  double seconds = 0;      // how long the stretch took
  double startMeters = 0;  // where it began
};
// The fastest stretch of exactly meters along the path, its ends found between
// points by the distance; nothing when the path is shorter.
std::optional<Stretch> FastestStretch(const std::vector<EffortPoint>& path, double meters);

// A log run is a run of the distance when its miles and tenths, to the tenth,
// are the distance's to the tenth (a 5 K is 3.1 miles).
bool LogRunIsDistance(const RunRecord& run, double meters);
double LogRunSeconds(const RunRecord& run);

enum class RecordSource { Log, Recording };
struct PersonalRecord {
  int slot = 0;  // the run, in the log
  double seconds = 0;
  RecordSource source = RecordSource::Log;
};
// The log's runs of the distance, fastest first.
std::vector<PersonalRecord> LogRecords(const RunLog& runs, double meters);
// The fastest count of both sources; of a run that is a record both ways, the faster counts once.
std::vector<PersonalRecord> FastestRecords(std::vector<PersonalRecord> records, std::size_t count = 3);

}  // namespace stw
