#pragma once
// Run tables written out run by run, for the import and export tests.

#include "runlog/runlog.h"

#include <string>
#include <vector>

namespace stw::test {

inline RunRecord MakeRun(const char* month, int day, int year, int minutes, float seconds, int miles, float tenths,
                         std::string comment = "", std::string kind = "T") {
  return {month, static_cast<std::int16_t>(day), static_cast<std::int16_t>(year), static_cast<std::int16_t>(minutes),
          seconds, static_cast<std::int16_t>(miles), tenths, std::move(comment), std::move(kind)};
}

// A log of the runs in slots 1.. in the order given, unsorted.
inline RunLog TableOf(const std::vector<RunRecord>& runs) {
  std::vector<RunRecord> rows;
  for (const RunRecord& run : runs) rows.push_back(run);
  RunLog table;
  table.load(std::move(rows));
  return table;
}

}  // namespace stw::test
