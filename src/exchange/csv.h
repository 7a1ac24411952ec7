#pragma once
// The run log as CSV for spreadsheets, and reading that CSV back: RFC 4180
// quoting, UTF-8 with a byte-order mark, CR LF line ends, one header line, then
// one line a run. Numbers are written and read with a period whatever the
// desktop's language. Reading takes the date, the minutes, seconds, miles,
// tenths, comment and kind; the other columns are derived and only written.
// Qt-free.

#include "exchange/runimport.h"
#include "runlog/runlog.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

extern const std::array<std::string_view, 12> kCsvColumns;

// The whole log: slots 1 up to the end marker.
std::string FormatRunsCsv(const RunLog& table);

// Appends one field, quoted when it holds a comma, a quote, a line break or
// blanks at its ends, with its quotes doubled.
void AppendCsvField(std::string& out, std::string_view field);

// Reads the program's own CSV as it arrives, chunk by chunk, holding no more
// than one record besides the runs found. A file whose header is not the
// program's own, or any line that does not fit the run table's fields, fails
// the whole file.
class CsvRunReader {
 public:
  void Feed(std::string_view chunk);
  void Finish();

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  std::vector<FoundRun>& runs() { return runs_; }

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
  void StartBody();
  void Take(char c);
  void EndField();
  void EndRecord();
  void ReadRecord();
  void Fail(std::string message);

  State state_ = State::FieldStart;
  bool started_ = false;      // the byte-order mark has been dealt with
  std::string head_;          // the first bytes, until the mark can be told
  bool headerSeen_ = false;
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
