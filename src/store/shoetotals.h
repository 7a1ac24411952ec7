#pragma once
// The miles on every pair of shoes: each shoe's runs, distance and time, its
// distance in the last 30 days and how far it is from its retirement distance,
// worked out from the run log and the store's shoes and links, and the notice a
// save gives when it takes a shoe past its limit. Qt-free.
//
// A run's day here is its calendar date as the date sort reads it; a run
// without one counts in a shoe's totals but in no 30 days and no month.

#include "runlog/runrecord.h"
#include "store/store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stw {

struct ShoeTotals {
  Shoe shoe;
  int runs = 0;
  double miles = 0;
  double seconds = 0;
  // From 29 days before today to today, both included.
  double last30Miles = 0;
  // The retirement distance less the miles; below 0 once past it.
  double milesLeft = 0;
  // More miles than the retirement distance.
  bool pastLimit = false;
};

// Every shoe of shoes, in its order, with the runs links give it. today is a
// DayNumber.
std::vector<ShoeTotals> TotalShoes(const std::vector<RunRecord>& runs, const std::vector<Shoe>& shoes,
                                   const std::vector<RunShoe>& links, long long today);

// The miles on one shoe.
double MilesOnShoe(const std::vector<RunRecord>& runs, const std::vector<RunShoe>& links, std::int64_t shoe);

// The distance of a run as the program adds it up: miles and tenths.
double MilesOfRun(const RunRecord& run);

// "Pegasus 40 has 402 miles: past its 400" when a change takes the shoe from
// milesBefore, within its limit, to milesAfter, past it; nothing otherwise.
std::optional<std::string> PastLimitNotice(const Shoe& shoe, double milesBefore, double milesAfter);

// Miles as the Shoes window and its notices show them: to the tenth, without
// a ".0" for whole miles.
std::string MilesText(double miles);

// The name of each run's shoe, in the log's order; empty for a run without one.
std::vector<std::string> ShoeNamesOfRuns(const std::vector<RunRecord>& runs, const std::vector<Shoe>& shoes,
                                         const std::vector<RunShoe>& links);

// The shoe of each name, as an import reads them back: the first shoe of that
// name, or one made with it (the rest as a new shoe has them, not the
// default); 0 for an empty name. Nothing when the store could not be written.
std::optional<std::vector<std::int64_t>> ShoesNamed(Store& store, const std::vector<std::string>& names);

// Each shoe's miles by calendar month, for the graph: months from the first
// run with a shoe and a date to the last, in order.
struct ShoeMonths {
  int firstYear = 0;
  int firstMonth = 0;  // 1..12
  int monthCount = 0;
  // One row a shoe that has runs in those months, in shoes' order; each row monthCount long.
  std::vector<Shoe> shoes;
  std::vector<std::vector<double>> miles;
};
ShoeMonths ShoeMilesByMonth(const std::vector<RunRecord>& runs, const std::vector<Shoe>& shoes,
                            const std::vector<RunShoe>& links);

}  // namespace stw
