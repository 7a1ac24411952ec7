/*
 * Lays out the run list as lines of text items at fixed columns. PrintStatement tracks the column
 * and cuts the text into items; AppendPageLine fills one statement for a run, and AppendRuns
 * repeats that over a range of slots until the log ends. FirstRunListPage sets the PagingState
 * that the other paging functions rely on, so it has to come first. After each page nextPageStart
 * points just past the page shown, which is how PreviousRunListPage and RunListPageSummary find
 * their way back.
 */
#include "stats/printpage.h"

#include "platform/classic_text.h"

#include <algorithm>

namespace stw {

PrintStatement& PrintStatement::tab(int column) {
  column = std::max(column, 1);
  // A tab to the current column stays on the line; only a column already passed opens a new one.
  if (column < position_) {
    lines_.emplace_back();
    position_ = 1;
  }
  moveTo(column);
  return *this;
}

PrintStatement& PrintStatement::comma() {
  // Zones are 14 wide: from columns 1 to 14 this goes to 15, and from 15, already at a zone's
  // start, on to 29.
  moveTo(((position_ - 1) / kPrintZoneWidth + 1) * kPrintZoneWidth + 1);
  return *this;
}

PrintStatement& PrintStatement::text(std::string_view text) {
  // Returning here leaves startItem_ set, so an empty text never makes an empty item.
  if (text.empty()) return *this;
  if (startItem_) {
    lines_.back().push_back(PlacedItem{position_, {}});
    startItem_ = false;
  }
  lines_.back().back().text += text;
  // Counts bytes as columns, which holds because the text has one byte for each character.
  position_ += static_cast<int>(text.size());
  return *this;
}

PrintStatement& PrintStatement::number(std::int32_t value) { return text(NumToText(value) + " "); }

void PrintStatement::appendTo(PrintLines& lines) {
  for (PrintLine& line : lines_) lines.push_back(std::move(line));
  // One empty line must remain, since text() writes to lines_.back(). The statement can then be
  // used again.
  lines_.assign(1, PrintLine{});
  position_ = 1;
  startItem_ = true;
}

void PrintStatement::moveTo(int column) {
  // Staying on the same column keeps the text running on in the same item.
  if (column == position_) return;
  position_ = column;
  startItem_ = true;
}

namespace {

constexpr std::string_view kFirstPageHeading =
    " Number           Date                            Time   Distance  Comments";
constexpr std::string_view kLaterPagesHeading =
    " Number               Date                              Time              Distance      Comments";
constexpr std::string_view kPrinterHeading = " Number               Date        Time  Distance Comments";

// A slot past the last run ends the walk.
bool IsEndMarker(const RunLog& table, int slot) { return slot < 1 || slot > table.runCount(); }

// The time the preview shows, in whole seconds. Seconds just short of a minute
// round up to 60; they carry into the minutes, so 179 min 59.5 s shows 180:00.
struct WholeTime {
  long long minutes;
  long long seconds;
};

WholeTime RoundedTime(std::int16_t minutes, float seconds) {
  WholeTime time{minutes, static_cast<long long>(RoundHalfEven(seconds))};
  // Only a rounding up to 60 carries. Seconds stored as 60 or more stay as they are, so 75 shows
  // as 75.
  if (seconds < 60 && time.seconds >= 60) {
    time.minutes += 1;
    time.seconds -= 60;
  }
  return time;
}

// A single as the print statement writes it, without its sign blank ("0", "5", "59.5").
std::string Unsigned(float value) {
  std::string text = NumToText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

void PrintTextLine(PrintLines& lines, std::string_view text) {
  PrintStatement statement;
  statement.text(text).appendTo(lines);
}

void AppendRuns(PrintLines& lines, const RunLog& table, float first, float count, RunLayout layout) {
  const int from = static_cast<int>(first);
  // The range includes both ends: first 20 and count 19 give slots 20 to 38.
  const int to = static_cast<int>(first + count - 1);
  for (int slot = from; slot <= to; ++slot) {
    if (IsEndMarker(table, slot)) break;
    AppendPageLine(lines, table, slot, layout);
  }
}

}  // namespace

void AppendPageHeader(PrintLines& lines, RunLayout layout) {
  PrintTextLine(lines, "  ");
  switch (layout) {
    case RunLayout::FirstPage: PrintTextLine(lines, kFirstPageHeading); break;
    case RunLayout::LaterPages: PrintTextLine(lines, kLaterPagesHeading); break;
    case RunLayout::Printer: PrintTextLine(lines, kPrinterHeading); break;
  }
  PrintTextLine(lines, " " + std::string(80, '_'));
}

void AppendPageLine(PrintLines& lines, const RunLog& t, int i, RunLayout layout) {
  const std::string miles = NumToText(std::int32_t{t.runMiles(i)});
  const std::string tenths = Unsigned(t.runTenths(i));
  const WholeTime shown = RoundedTime(t.runMinutes(i), t.runSeconds(i));
  PrintStatement p;
  p.tab(2).number(i);
  switch (layout) {
    case RunLayout::FirstPage:
      // A month text too long for its field pushes the rest down: 12 characters from column 8 end
      // past column 19, so the day starts a new line at 19.
      p.tab(8).text(t.runMonth(i)).tab(19).number(t.runDay(i)).tab(25).text(NumToText(std::int32_t{t.runYear(i)}));
      p.tab(32).text(TwoDigits(shown.minutes)).text(":").text(TwoDigits(shown.seconds));
      p.tab(40).text(miles).text(".").text(tenths).tab(46).text(t.runComment(i));
      break;
    case RunLayout::LaterPages:
      p.tab(8).text(t.runMonth(i)).tab(19).number(t.runDay(i)).tab(25).text(NumToText(std::int32_t{t.runYear(i)}));
      p.tab(36).text(NumToText(static_cast<std::int32_t>(shown.minutes))).text(":").text(TwoDigits(shown.seconds));
      p.tab(48).text(miles).text(".").text(tenths).tab(55).text(t.runComment(i));
      break;
    case RunLayout::Printer:
      // Paper carries the seconds as stored, fractions included (20:59.5, 20:09.5).
      p.tab(10).text("  ").text(t.runMonth(i)).tab(22).text(" ").number(t.runDay(i));
      // A four-digit year fills columns 28 to 33 with its blanks, so the minutes start at 34. With
      // 45:30 the position is then 40, and comma() puts the miles at the zone from 43.
      p.tab(28).number(t.runYear(i)).text(NumToText(std::int32_t{t.runMinutes(i)}));
      p.text(t.runSeconds(i) < 10 ? ":0" : ":").text(Unsigned(t.runSeconds(i)));
      p.comma().text(miles).text(".").text(tenths).tab(50).text(t.runComment(i));
      break;
  }
  p.appendTo(lines);
}

PrintLines FirstRunListPage(const RunLog& table, PagingState& paging, int selectedPosition, int entryCount) {
  // Without a selection the limit is one past the last entry, because NextRunListPage compares
  // with "less than". With 45 entries it is 46: pages start at 1, 20 and 39, and 58 ends the
  // paging.
  paging.listLimit = static_cast<float>(selectedPosition > 0 ? selectedPosition : entryCount + 1);
  PrintLines page;
  AppendPageHeader(page, RunLayout::FirstPage);
  paging.linesPerPage = kRunsPerPage;
  // A limit below a full page shortens the page: with 5, nextPageStart becomes 6 and there is no
  // next page.
  if (paging.listLimit < kRunsPerPage) paging.linesPerPage = paging.listLimit;
  paging.nextPageStart = paging.linesPerPage + 1;
  AppendRuns(page, table, 1, paging.linesPerPage, RunLayout::FirstPage);
  return page;
}

bool NextRunListPage(const RunLog& table, PagingState& paging, PrintLines& page) {
  if (!(paging.nextPageStart < paging.listLimit)) return false;
  page.clear();
  AppendPageHeader(page, RunLayout::LaterPages);
  AppendRuns(page, table, paging.nextPageStart, paging.linesPerPage, RunLayout::LaterPages);
  paging.nextPageStart += paging.linesPerPage;
  return true;
}

PrintLines PreviousRunListPage(const RunLog& table, PagingState& paging) {
  PrintLines page;
  AppendPageHeader(page, RunLayout::LaterPages);
  // Steps back over the page shown and the one before it. With runs 20 to 38 shown, 39 - 38 gives
  // 1; from the first page, 20 - 38 is below 1 and is raised to 1. A return to the first page is
  // drawn in the LaterPages layout.
  paging.nextPageStart -= 2 * paging.linesPerPage;
  if (paging.nextPageStart < 1) paging.nextPageStart = 1;
  AppendRuns(page, table, paging.nextPageStart, paging.linesPerPage, RunLayout::LaterPages);
  paging.nextPageStart += paging.linesPerPage;
  return page;
}

PrintLines RunListPrintout(const RunLog& table, const PagingState& paging) {
  PrintLines lines;
  AppendPageHeader(lines, RunLayout::Printer);
  // The limit may lie past the last run; AppendRuns stops at the end of the log.
  AppendRuns(lines, table, 1, paging.listLimit, RunLayout::Printer);
  return lines;
}

std::string PlainText(const PrintLines& lines) {
  std::string text;
  for (const PrintLine& line : lines) {
    std::string row;
    for (const PlacedItem& item : line) {
      // Only pads, never cuts: an item whose column the row has already reached is joined on
      // directly.
      if (static_cast<int>(row.size()) < item.column - 1) row.resize(static_cast<std::size_t>(item.column - 1), ' ');
      row += item.text;
    }
    text += row;
    text += '\n';
  }
  return text;
}

std::string RunListPageSummary(const RunLog& table, const PagingState& paging) {
  // The page shown is the one before NextPageStart, cut short after the last run
  // as its lines were.
  const int first = static_cast<int>(paging.nextPageStart - paging.linesPerPage);
  // Starting one below first leaves last < first for a page without runs. With 45 runs and
  // nextPageStart 58, first is 39 and last stops at 45.
  int last = first - 1;
  while (last + 1 < static_cast<int>(paging.nextPageStart) && !IsEndMarker(table, last + 1)) ++last;
  const std::string total = std::to_string(table.runCount());
  if (last < first) return "No runs";
  if (last == first) return "Run " + std::to_string(first) + " of " + total;
  return "Runs " + std::to_string(first) + " to " + std::to_string(last) + " of " + total;
}

}  // namespace stw
