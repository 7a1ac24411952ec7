#pragma once
// The run list as the classic print statement lays it out: the preview's pages,
// the paging through them, and the printout. Each output is a list of lines of
// placed items (a column and a text) that the preview surface and the printer
// both draw at column x average-character-width; the same lines also render as
// plain text for tests. Qt-free; the text is the data files' Windows-1252 bytes.

#include "runlog/runlog.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

// Text that starts at a column (1 = the first) and runs on without gaps.
struct PlacedItem {
  int column = 1;
  std::string text;
  bool operator==(const PlacedItem&) const = default;
};
using PrintLine = std::vector<PlacedItem>;
using PrintLines = std::vector<PrintLine>;

// Builds the lines of one print statement. Text items follow one another; Tab(n)
// moves to column n, and when the line has already passed column n the rest goes
// on the next line at column n, as the classic statement did; Comma moves to the
// next print zone (columns 1, 15, 29, 43 ...).
class PrintStatement {
 public:
  PrintStatement& tab(int column);
  PrintStatement& comma();
  PrintStatement& text(std::string_view text);
  // A number printed as such: its sign blank (or minus) before, a blank after.
  PrintStatement& number(std::int32_t value);
  // Ends the statement and appends its lines.
  void appendTo(PrintLines& lines);

 private:
  void moveTo(int column);
  PrintLines lines_{PrintLine{}};
  int position_ = 1;  // the column the next character goes to
  bool startItem_ = true;
};

// Paging of the run list preview, kept between the View File command and the
// preview's buttons (single-precision, as the page arithmetic was written for).
struct PagingState {
  float listLimit = 0;
  float linesPerPage = 0;
  float nextPageStart = 0;
};

constexpr int kPrintZoneWidth = 14;
constexpr int kRunsPerPage = 19;

enum class RunLayout { FirstPage, LaterPages, Printer };

// The three header lines and the line of one run (its number is its slot).
void AppendPageHeader(PrintLines& lines, RunLayout layout);
void AppendPageLine(PrintLines& lines, const RunLog& table, int slot, RunLayout layout);

// The main window's View File: sets the paging state from the selected entry's
// 1-based position (0 when none) and the number of entries, and gives the first page.
PrintLines FirstRunListPage(const RunLog& table, PagingState& paging, int selectedPosition, int entryCount);

// The next page, or false (nothing drawn, state unchanged) when the runs up to
// ListLimit are all shown.
bool NextRunListPage(const RunLog& table, PagingState& paging, PrintLines& page);
// The page before the one shown; on the first page it shows the first page again.
PrintLines PreviousRunListPage(const RunLog& table, PagingState& paging);

// The printout: the header and runs 1 .. ListLimit; the paging state is only read.
PrintLines RunListPrintout(const RunLog& table, const PagingState& paging);

// Each line with blanks up to every item's column, lines ended by "\n".
std::string PlainText(const PrintLines& lines);

// Which runs the page just shown holds, for a screen reader: "Runs 20 to 38 of
// 45", "Run 1 of 1", or "No runs" for a page without any.
std::string RunListPageSummary(const RunLog& table, const PagingState& paging);

}  // namespace stw
