/*
 * Works out what the run log says about shoes by joining two things the log itself does not hold:
 * the shoe list and the links from run keys to shoe ids. The reports share one path: ShoeOfEachRun
 * turns the links into a list of ids that runs parallel to the log, and IndexOfShoes turns an id
 * into a position in the shoe list, so results can be gathered by position in a single pass over
 * the runs. The reports only read what they are given; ShoesNamed is the one function here that
 * writes to the store.
 */
#include "store/shoetotals.h"

#include "platform/calendar.h"
#include "runlog/rundates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace stw {

namespace {

// The shoe id of each run, in the log's order; 0 for a run without one.
std::vector<std::int64_t> ShoeOfEachRun(const std::vector<RunRecord>& runs, const std::vector<RunShoe>& links) {
  std::unordered_map<std::string, std::int64_t> byKey;
  byKey.reserve(links.size());
  // emplace keeps the first link of a key and ignores later ones. Runs that share a key, being
  // alike in all it is made of, get the same shoe.
  for (const RunShoe& link : links) byKey.emplace(link.runKey, link.shoe);
  std::vector<std::int64_t> ids;
  ids.reserve(runs.size());
  for (const RunRecord& run : runs) {
    const auto found = byKey.find(RunKeyOf(run));
    ids.push_back(found == byKey.end() ? 0 : found->second);
  }
  return ids;
}

std::unordered_map<std::int64_t, std::size_t> IndexOfShoes(const std::vector<Shoe>& shoes) {
  std::unordered_map<std::int64_t, std::size_t> index;
  for (std::size_t i = 0; i < shoes.size(); ++i) index.emplace(shoes[i].id, i);
  return index;
}

}  // namespace

double MilesOfRun(const RunRecord& run) { return run.miles + static_cast<double>(run.tenths) * 0.1; }

std::vector<ShoeTotals> TotalShoes(const std::vector<RunRecord>& runs, const std::vector<Shoe>& shoes,
                                   const std::vector<RunShoe>& links, long long today) {
  std::vector<ShoeTotals> totals;
  totals.reserve(shoes.size());
  for (const Shoe& shoe : shoes) totals.push_back({shoe});
  const auto index = IndexOfShoes(shoes);
  const std::vector<std::int64_t> ids = ShoeOfEachRun(runs, links);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const auto found = index.find(ids[r]);
    // Passes over runs without a shoe, whose id is 0, and runs linked to a shoe that is not in the
    // given list.
    if (found == index.end()) continue;
    const RunRecord& run = runs[r];
    ShoeTotals& t = totals[found->second];
    const double miles = MilesOfRun(run);
    ++t.runs;
    t.miles += miles;
    t.seconds += run.minutes * 60.0 + static_cast<double>(run.seconds);
    const long long day = SortDateKey(run.month, run.day, run.year);
    // With today at 100, days 71 to 100 count and day 70 does not. Runs dated after today are left
    // out here, though they are already in the totals above.
    if (day != kNoDate && day <= today && day > today - 30) t.last30Miles += miles;
  }
  // Needs the finished sums, so it comes after the pass over the runs. A shoe at exactly 400 of
  // 400 miles has 0 left and is not yet past its limit.
  for (ShoeTotals& t : totals) {
    t.milesLeft = t.shoe.retireMiles - t.miles;
    t.pastLimit = t.miles > t.shoe.retireMiles;
  }
  return totals;
}

double MilesOnShoe(const std::vector<RunRecord>& runs, const std::vector<RunShoe>& links, std::int64_t shoe) {
  Shoe only;
  only.id = shoe;
  // With a list of one shoe the other shoes' runs drop out, and front() always has an element. The
  // 0 given for today affects only last30Miles, which is not read.
  return TotalShoes(runs, {only}, links, 0).front().miles;
}

std::string MilesText(double miles) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", miles);
  std::string s = text;
  // "402.0" becomes "402", while "402.5" stays. A tiny negative such as -0.04 prints as "-0.0", is
  // cut to "-0" and ends as "0".
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  if (s == "-0") s = "0";
  return s;
}

std::optional<std::string> PastLimitNotice(const Shoe& shoe, double milesBefore, double milesAfter) {
  // Only the crossing itself gives a notice. With a limit of 400, going from 398.5 to 402 does,
  // and so does 400 to 402; going from 401 to 405 does not.
  if (milesBefore > shoe.retireMiles || milesAfter <= shoe.retireMiles) return std::nullopt;
  return shoe.name + " has " + MilesText(milesAfter) + " miles: past its " + MilesText(shoe.retireMiles);
}

std::vector<std::string> ShoeNamesOfRuns(const std::vector<RunRecord>& runs, const std::vector<Shoe>& shoes,
                                         const std::vector<RunShoe>& links) {
  const auto index = IndexOfShoes(shoes);
  std::vector<std::string> names;
  names.reserve(runs.size());
  for (std::int64_t id : ShoeOfEachRun(runs, links)) {
    const auto found = index.find(id);
    names.push_back(found == index.end() ? std::string() : shoes[found->second].name);
  }
  return names;
}

std::optional<std::vector<std::int64_t>> ShoesNamed(Store& store, const std::vector<std::string>& names) {
  std::unordered_map<std::string, std::int64_t> byName;
  for (const Shoe& shoe : store.shoes()) byName.emplace(shoe.name, shoe.id);
  std::vector<std::int64_t> ids;
  ids.reserve(names.size());
  for (const std::string& name : names) {
    if (name.empty()) {
      ids.push_back(0);
      continue;
    }
    auto found = byName.find(name);
    if (found == byName.end()) {
      // addShoe commits each shoe by itself, so shoes made before a later failure stay in the
      // store. The new id goes into byName at once, so a name that comes twice in the list makes
      // one shoe.
      Shoe made;
      made.name = name;
      const auto id = store.addShoe(made);
      if (!id) return std::nullopt;
      found = byName.emplace(name, *id).first;
    }
    ids.push_back(found->second);
  }
  return ids;
}

ShoeMonths ShoeMilesByMonth(const std::vector<RunRecord>& runs, const std::vector<Shoe>& shoes,
                            const std::vector<RunShoe>& links) {
  ShoeMonths result;
  const auto index = IndexOfShoes(shoes);
  const std::vector<std::int64_t> ids = ShoeOfEachRun(runs, links);
  // Months counted from year 0, so that a span is a subtraction.
  struct Counted {
    std::size_t shoe;
    long long month;
    double miles;
  };
  std::vector<Counted> counted;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const auto found = index.find(ids[r]);
    if (found == index.end()) continue;
    const RunRecord& run = runs[r];
    // Has to come before the next line, which dereferences the result of MonthOfName without
    // testing it.
    if (SortDateKey(run.month, run.day, run.year) == kNoDate) continue;
    // March 2024 becomes 2024 * 12 + 2 = 24290; dividing by 12 gives back 2024, and the remainder
    // 2 plus 1 gives month 3.
    const long long month = run.year * 12LL + (*MonthOfName(run.month) - 1);
    counted.push_back({found->second, month, MilesOfRun(run)});
  }
  if (counted.empty()) return result;
  const auto [least, most] = std::minmax_element(counted.begin(), counted.end(),
                                                 [](const Counted& a, const Counted& b) { return a.month < b.month; });
  const long long first = least->month;
  result.firstYear = static_cast<int>(first / 12);
  result.firstMonth = static_cast<int>(first % 12) + 1;
  // Both end months count: November 2023 to February 2024 is 24289 - 24286 + 1 = 4.
  result.monthCount = static_cast<int>(most->month - first + 1);
  std::vector<std::vector<double>> byShoe(shoes.size());
  for (const Counted& c : counted) {
    std::vector<double>& row = byShoe[c.shoe];
    // A row gets its length at the shoe's first dated run, with 0 for months without one. A row
    // still empty afterwards marks a shoe to leave out of the result.
    if (row.empty()) row.assign(static_cast<std::size_t>(result.monthCount), 0.0);
    row[static_cast<std::size_t>(c.month - first)] += c.miles;
  }
  for (std::size_t s = 0; s < shoes.size(); ++s) {
    if (byShoe[s].empty()) continue;
    result.shoes.push_back(shoes[s]);
    result.miles.push_back(std::move(byShoe[s]));
  }
  return result;
}

}  // namespace stw
