// The summary a screen reader gives of a run list page: which runs it shows.

#include "stats/printpage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

// The runs are all alike, so the summaries expected below can differ only by position and count.
RunLog LogOf(int n) {
  std::vector<RunRecord> rows;
  for (int i = 1; i <= n; ++i) rows.push_back(RunRecord{"April ", 2, 1996, 30, 0, 4, 0, "", "T"});
  RunLog table;
  table.load(std::move(rows));
  return table;
}

enum class Press { Next, Previous };

struct SummaryCase {
  const char* name;
  int runs;
  int selected;  // 1-based position in the main list; 0 for none
  std::vector<Press> presses;
  const char* expected;
};

class PageSummary : public ::testing::TestWithParam<SummaryCase> {};

// FirstRunListPage has to come first: it sets up paging, which each press moves on and from which
// the summary is read. Next rewrites page in place, while Previous returns a new one. A page holds
// 19 runs, so the third page of 45 starts at 2 * 19 + 1 = 39 and is cut at 45.
TEST_P(PageSummary, NamesTheRunsOnThePageShown) {
  const SummaryCase& c = GetParam();
  const RunLog table = LogOf(c.runs);
  PagingState paging;
  PrintLines page = FirstRunListPage(table, paging, c.selected, c.runs);
  for (Press press : c.presses) {
    if (press == Press::Next)
      NextRunListPage(table, paging, page);
    else
      page = PreviousRunListPage(table, paging);
  }
  EXPECT_EQ(RunListPageSummary(table, paging), c.expected);
}

// Next on the last page and Previous on the first change nothing. A selected run ends the list
// early, so selecting 7 shows 1 to 7 while the total stays 65. The case names become part of the
// test names, so they must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageSummary,
    ::testing::Values(
        SummaryCase{"EmptyLog", 0, 0, {}, "No runs"}, SummaryCase{"OneRun", 1, 0, {}, "Run 1 of 1"},
        SummaryCase{"FirstOfMany", 65, 0, {}, "Runs 1 to 19 of 65"},
        SummaryCase{"SecondPage", 65, 0, {Press::Next}, "Runs 20 to 38 of 65"},
        SummaryCase{"LastPageCutAtTheEnd", 45, 0, {Press::Next, Press::Next}, "Runs 39 to 45 of 45"},
        SummaryCase{"NextPastTheEndStays", 45, 0, {Press::Next, Press::Next, Press::Next}, "Runs 39 to 45 of 45"},
        SummaryCase{"BackFromTheLast", 45, 0, {Press::Next, Press::Next, Press::Previous}, "Runs 20 to 38 of 45"},
        SummaryCase{"PreviousOnTheFirstPage", 45, 0, {Press::Previous}, "Runs 1 to 19 of 45"},
        SummaryCase{"SelectionLimitsThePage", 65, 7, {}, "Runs 1 to 7 of 65"},
        SummaryCase{"FewerRunsThanAPage", 5, 0, {}, "Runs 1 to 5 of 5"}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stw
