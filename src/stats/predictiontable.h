#pragma once
// What the records window and the VDOT graph read off the run log: the records
// of each race distance, the best recent effort and the predictions it gives by
// each model, and the VDOT of every run that counts with the best of its month.
// The models themselves are in predictions.h, the records' sources in
// records.h. Qt-free.

#include "runlog/runlog.h"
#include "stats/predictions.h"
#include "stats/records.h"

#include <functional>
#include <optional>
#include <vector>

namespace stw {

// A log run's distance in metres, from its miles and tenths.
double LogRunMeters(const RunRecord& run);

// A log run as an effort the models start from.
struct RunEffort {
  int slot = 0;
  double meters = 0;
  double seconds = 0;
  double vdot = 0;
  bool race = false;  // its kind is "R"
};
// Nothing for a run too short or too brief to count for VDOT, or without one.
std::optional<RunEffort> VdotEffort(const RunLog& runs, int slot);

// The effort of highest VDOT among the runs of the last weeks: today (a day
// number, see DayNumber) and the 7 × weeks − 1 days before it. A run is dated as
// the date sort dates it, so one without a calendar date, and one after today,
// is never recent. Of two equal, the later run.
constexpr int kDefaultPredictionWeeks = 12;
std::optional<RunEffort> BestRecentEffort(const RunLog& runs, long long today, int weeks);

struct PredictionRow {
  StandardDistance distance;
  double riegel = 0;
  std::optional<double> vdot;  // nothing when no time fits the effort's VDOT
  double cameron = 0;
  int slot = 0;  // the run the row stands on
};
// The standard distances predicted from the best recent effort; no rows without one.
struct PredictionTable {
  std::optional<RunEffort> basis;
  std::vector<PredictionRow> rows;
};
PredictionTable RacePredictions(const RunLog& runs, long long today, int weeks);

// The records of one distance from another source than the log's runs (the best
// efforts inside kept recordings), by the run each belongs to.
using ExtraRecords = std::function<std::vector<PersonalRecord>(const StandardDistance&)>;
struct DistanceRecords {
  StandardDistance distance;
  std::vector<PersonalRecord> fastest;  // at most three, fastest first
};
// For each standard distance, the fastest three of the log's runs and the extra records together.
std::vector<DistanceRecords> RecordsByDistance(const RunLog& runs, const ExtraRecords& extra,
                                               const std::vector<StandardDistance>& distances = StandardRaceDistances());

// The VDOT of every run that counts, in the log's date order, each with the best
// VDOT of its month (the month its month text names, in its year; a run whose
// month text names no month stands alone).
struct VdotPoint {
  int slot = 0;
  double vdot = 0;
  bool race = false;
  double monthBest = 0;
};
struct MonthBest {
  int year = 0;
  int month = 0;  // 1..12
  int slot = 0;   // the run that set it
  double vdot = 0;
};
struct VdotHistory {
  std::vector<VdotPoint> runs;
  std::vector<MonthBest> months;  // in the order the months first appear in the log
};
VdotHistory VdotOverTime(const RunLog& runs);

}  // namespace stw
