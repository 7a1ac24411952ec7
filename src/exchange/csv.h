#pragma once
// The run log as CSV for spreadsheets, and reading that CSV back: RFC 4180
// quoting, UTF-8 with a byte-order mark, CR LF line ends, one header line, then
// one line a run. It comes in two forms: commas between the fields and periods
// in the numbers, whatever the desktop's language, or, for spreadsheets set to
// a language that writes a decimal comma, semicolons and decimal commas. Time
// and pace are written h:mm:ss, which spreadsheets read as durations. Reading takes the date, the minutes, seconds, miles,
// tenths, comment and kind, and the month text, day and year as the log holds
// them, and the name of the run's shoe; the other columns are derived and only
// written. Files of the earlier exports, without the last four columns or
// without the Shoe column, are read as they always were.
// Qt-free.

#include "exchange/runimport.h"
#include "runlog/runlog.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

// The columns of today's export. An earlier export has the first
// kEarlierCsvColumns of them, or the first kShoelessCsvColumns.
extern const std::array<std::string_view, 16> kCsvColumns;
constexpr std::size_t kEarlierCsvColumns = 12;
constexpr std::size_t kShoelessCsvColumns = 15;

enum class CsvForm {
  Commas,                      // "5.5,3"
  SemicolonsAndDecimalCommas,  // "5,5;3"
};

// The whole log: slots 1 up to the end marker. The Shoe column holds the name
// of each run's shoe, shoeNames[slot - 1] (UTF-8), empty past its end.
std::string FormatRunsCsv(const RunLog& table, CsvForm form = CsvForm::Commas,
                          const std::vector<std::string>& shoeNames = {});

// Appends one field, quoted when it holds the separator (and, between
// semicolons, a comma too), a quote, a line break or blanks at its ends, with
// its quotes doubled.
void AppendCsvField(std::string& out, std::string_view field, char separator = ',');

// A spreadsheet takes a cell that begins with =, +, -, @, a tab or a carriage
// return for a formula and runs it. A text column's field that would begin so
// is written behind one apostrophe, which spreadsheets show as text, and
// always quoted: "'=SUM(A1:A9)". So that the apostrophe can be taken off again
// without a guess, a text that already begins with apostrophes before such a
// character gets one more: "'=x" is written "''=x". Reading takes off exactly
// one apostrophe from a field of apostrophes followed by such a character, and
// leaves every other field as it is. The number columns are never marked: a
// negative number is a number to a spreadsheet, not a formula.
bool LooksLikeFormula(std::string_view field);  // after any leading apostrophes
void AppendCsvTextField(std::string& out, std::string_view field, char separator = ',');
std::string_view WithoutFormulaMark(std::string_view field);

// Reads the program's own CSV as it arrives, chunk by chunk, holding no more
// than one record besides the runs found. The header line tells the separator,
// comma or semicolon; a number field may have a decimal comma in either form. A file whose header is not the
// program's own, or any line that does not fit the run table's fields, fails
// the whole file.
class CsvRunReader {
 public:
  void feed(std::string_view chunk);
  void finish();

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  std::vector<FoundRun>& runs() { return runs_; }

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
  void startBody();
  void take(char c);
  void endField();
  void endRecord();
  void readRecord();
  void readHeader();
  bool readDate(const std::string& at, RunRecord& run);
  bool readFigures(const std::string& at, RunRecord& run);
  bool readTexts(const std::string& at, FoundRun& found);
  void fail(std::string message);

  State state_ = State::FieldStart;
  bool started_ = false;      // the byte-order mark has been dealt with
  std::string head_;          // the first bytes, until the mark can be told
  bool headerSeen_ = false;
  std::size_t columns_ = 0;   // the header's count: an earlier export's or today's
  char separator_ = 0;        // until the header line shows it
  bool afterCr_ = false;      // a LF right after a CR ends nothing more
  bool fieldQuoted_ = false;
  std::string field_;
  std::vector<std::string> fields_;
  std::size_t recordBytes_ = 0;
  long long line_ = 1;        // the line being read
  long long recordLine_ = 1;  // the line the record began on
  std::vector<FoundRun> runs_;
  std::string error_;
};

}  // namespace stw
