/*
 * Writes the run log as CSV text and reads such text back into run records. Going out,
 * FormatRunsCsv writes a header and a line per run, with distance, time and pace worked out from
 * the stored figures; the reading ignores those columns. Coming in, feed passes bytes to take, a
 * state machine that gathers fields, and a line end sends a record that is not blank to
 * readRecord, which takes the first as the header and later ones as runs. The first error is kept
 * and stops the reading. finish must follow the last feed: it closes a record without a line end
 * and catches an open quote or a missing header.
 */
#include "exchange/csv.h"

#include "exchange/notecap.h"
#include "platform/calendar.h"
#include "platform/record_line.h"
#include "runlog/rundates.h"
#include "runlog/runrecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace stw {

// The order is part of the format: AppendCsvLine writes by it and the reader picks fields by fixed
// index. A header with fewer columns is accepted when it is the beginning of this list, so a new
// column can only go at the end.
const std::array<std::string_view, 16> kCsvColumns = {
    "Run",           "Date", "Minutes", "Seconds",       "Miles",   "Tenths", "Distance (mi)",
    "Distance (km)", "Time", "Pace (min/mi)", "Comment", "Kind",    "Month",  "Day",
    "Year",          "Shoe"};

namespace {

// Counted over a whole record, separators, quotes and quoted line breaks included. It bounds what
// a quote left open can gather before the reading fails.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;

template <typename T>
void AppendNumber(std::string& out, T value) {
  // For a floating-point value, to_chars without a precision writes the shortest text that reads
  // back as the same value, so figures survive an export and import unchanged.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendFixed2(std::string& out, double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  // A very large double written in fixed form needs more than 64 characters; to_chars then reports
  // an error and the field stays empty.
  if (result.ec == std::errc()) out.append(buffer, result.ptr);
}

// The decimal point of a number appended from 'from' on, as the form writes it.
void UseDecimalMark(std::string& out, std::size_t from, CsvForm form) {
  if (form != CsvForm::SemicolonsAndDecimalCommas) return;
  for (std::size_t i = from; i < out.size(); ++i)
    if (out[i] == '.') out[i] = ',';
}

// Pads on the left with zeros, 5 becoming "05" at width 2. The value must not be negative, or the
// zeros would land before its sign.
void AppendPadded(std::string& out, long long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
  out += digits;
}

// Seconds whole and small enough to count exactly, or nothing.
std::optional<long long> WholeSeconds(double seconds) {
  // The bound keeps llround within the range of long long and lets AppendDuration negate the
  // result without overflow.
  if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15) return std::nullopt;
  return std::llround(seconds);
}

// With hours, 3725 seconds become "1:02:05"; without, the minutes run on and give "62:05".
void AppendDuration(std::string& out, long long seconds, bool hours) {
  if (seconds < 0) {
    out += '-';
    // The sign is written first and dropped here, since the remainders below would otherwise be
    // negative too.
    seconds = -seconds;
  }
  if (hours) {
    AppendNumber(out, seconds / 3600);
    out += ':';
    AppendPadded(out, seconds / 60 % 60, 2);
  } else {
    AppendNumber(out, seconds / 60);
  }
  out += ':';
  AppendPadded(out, seconds % 60, 2);
}

// A text of the log as a UTF-8 field; most are ASCII, the same in both.
void AppendLogTextField(std::string& out, std::string_view cp1252, char separator) {
  for (char c : cp1252)
    if (static_cast<unsigned char>(c) >= 0x80) {
      AppendCsvTextField(out, Utf8FromLogText(cp1252), separator);
      return;
    }
  AppendCsvTextField(out, cp1252, separator);
}

char SeparatorOf(CsvForm form) { return form == CsvForm::SemicolonsAndDecimalCommas ? ';' : ','; }

// Run i counts from 1. Each call of next closes one column, so a value that cannot be given leaves
// its field empty while the later ones keep their places.
void AppendCsvLine(std::string& out, const RunLog& t, int i, CsvForm form, std::string_view shoe) {
  const char separator = SeparatorOf(form);
  auto next = [&out, separator] { out += separator; };
  // A number with a fraction, its decimal mark as the form has it.
  auto decimal = [&out, form](auto append) {
    // Remembering where the number starts confines the change of decimal mark to it; points in
    // fields already written stay.
    const std::size_t from = out.size();
    append();
    UseDecimalMark(out, from, form);
  };
  AppendNumber(out, i);
  next();
  out += IsoDateOfRun(t.runMonth(i), t.runDay(i), t.runYear(i));
  next();
  AppendNumber(out, t.runMinutes(i));
  next();
  decimal([&] { AppendNumber(out, t.runSeconds(i)); });
  next();
  AppendNumber(out, t.runMiles(i));
  next();
  decimal([&] { AppendNumber(out, t.runTenths(i)); });
  next();
  // Tenths may have a fraction of their own: 3 miles and 5.5 tenths make 3.55 miles.
  double miles = t.runMiles(i) + static_cast<double>(t.runTenths(i)) / 10;
  if (std::isfinite(miles)) decimal([&] { AppendFixed2(out, miles); });
  next();
  if (std::isfinite(miles)) decimal([&] { AppendFixed2(out, miles * kMetersPerMile / 1000); });
  next();
  // 25 minutes and 30 seconds make 1530, written "0:25:30"; over 3.55 miles that is a pace of 431
  // seconds, "0:07:11".
  double seconds = t.runMinutes(i) * 60.0 + static_cast<double>(t.runSeconds(i));
  std::optional<long long> whole = WholeSeconds(seconds);
  if (whole) AppendDuration(out, *whole, true);
  next();
  // A run without distance has no pace: the test avoids dividing by zero and leaves the field
  // empty.
  if (std::isfinite(miles) && miles > 0)
    if (std::optional<long long> pace = WholeSeconds(seconds / miles)) AppendDuration(out, *pace, true);
  next();
  AppendLogTextField(out, t.runComment(i), separator);
  next();
  // readTexts turns the two words back into R and T; another kind goes out as its own text.
  const std::string& kind = t.runKind(i);
  AppendCsvTextField(out,
                     kind == "R"   ? std::string("Race")
                     : kind == "T" ? std::string("Training")
                                   : Utf8FromLogText(kind),
                     separator);
  // The date as the log holds it, for the runs the ISO date cannot carry
  // (April 31, a typed "Mrach") and for the month text as it was written.
  next();
  AppendLogTextField(out, t.runMonth(i), separator);
  next();
  AppendNumber(out, t.runDay(i));
  next();
  AppendNumber(out, t.runYear(i));
  next();
  AppendCsvTextField(out, shoe, separator);
  out += "\r\n";
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field, char separator) {
  // Between semicolons a comma is quoted too: a spreadsheet that guesses the
  // separator then has no reason to take it for one.
  bool quote = field.find_first_of(separator == ';' ? ";,\"\r\n" : ",\"\r\n") != std::string_view::npos ||
               (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (!quote) {
    out += field;
    return;
  }
  // Quotes inside are doubled, so 5" snow is written "5"" snow".
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Leading apostrophes are skipped, so a text that already begins with '= counts as a formula too.
// It gains one more mark when written and loses just one when read, and so comes back as it was.
bool LooksLikeFormula(std::string_view field) {
  std::size_t first = field.find_first_not_of('\'');
  if (first == std::string_view::npos) return false;
  char c = field[first];
  return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

void AppendCsvTextField(std::string& out, std::string_view field, char separator) {
  if (!LooksLikeFormula(field)) {
    AppendCsvField(out, field, separator);
    return;
  }
  // The apostrophe goes inside the quotes, as part of the field, so that a spreadsheet takes the
  // content for text. WithoutFormulaMark removes it again.
  out += "\"'";
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string_view WithoutFormulaMark(std::string_view field) {
  // Only an apostrophe standing before a formula-like text is a mark; the one in "'tis" stays.
  if (!field.empty() && field.front() == '\'' && LooksLikeFormula(field)) field.remove_prefix(1);
  return field;
}

std::string FormatRunsCsv(const RunLog& table, CsvForm form, const std::vector<std::string>& shoeNames) {
  // The UTF-8 byte order mark, by which a spreadsheet can tell the encoding; startBody strips it
  // on the way in.
  std::string out = "\xEF\xBB\xBF";
  out.reserve(static_cast<std::size_t>(table.runCount()) * 100 + 128);
  for (std::size_t c = 0; c < kCsvColumns.size(); ++c) {
    if (c) out += SeparatorOf(form);
    AppendCsvField(out, kCsvColumns[c], SeparatorOf(form));
  }
  out += "\r\n";
  // An empty month marks the end of the log, so the first one ends the export.
  for (int i = 1; i <= kMaxRuns && !table.runMonth(i).empty(); ++i) {
    // Runs count from 1 and shoe names from 0. A list shorter than the log gives the remaining
    // runs an empty shoe.
    const auto slot = static_cast<std::size_t>(i - 1);
    AppendCsvLine(out, table, i, form, slot < shoeNames.size() ? std::string_view(shoeNames[slot]) : std::string_view());
  }
  return out;
}

void CsvRunReader::fail(std::string message) {
  // Later errors are dropped, so the message names the first thing that went wrong.
  if (error_.empty()) error_ = std::move(message);
}

void CsvRunReader::feed(std::string_view chunk) {
  if (failed()) return;
  if (!started_) {
    // The mark may arrive split over chunks.
    std::size_t take = std::min(3 - head_.size(), chunk.size());
    head_.append(chunk.substr(0, take));
    chunk.remove_prefix(take);
    // Fewer than three bytes so far: they wait in head_ for the next chunk, or for finish when the
    // file is that short.
    if (head_.size() < 3) return;
    startBody();
  }
  for (char c : chunk) {
    if (failed()) return;
    take(c);
  }
}

void CsvRunReader::startBody() {
  started_ = true;
  std::string head = std::move(head_);
  for (char c : WithoutByteOrderMark(head)) take(c);
}

void CsvRunReader::take(char c) {
  // The line feed of a CR LF pair is swallowed here, so the pair ends one record and counts as one
  // line. The flag is a member because the two bytes may arrive in different chunks.
  if (afterCr_) {
    afterCr_ = false;
    if (c == '\n') return;
  }
  if (++recordBytes_ > kMaxRecordBytes) {
    fail("Line " + std::to_string(recordLine_) + " is longer than any line of runs.");
    return;
  }
  // The header's first field, "Run", is followed by the file's separator.
  if (!separator_ && state_ != State::Quoted && (c == ',' || c == ';')) separator_ = c;
  // The quoted states deal with their bytes and return; what breaks out of the switch is either a
  // separator, a line end or a plain character, handled below.
  switch (state_) {
    case State::Quoted:
      // This quote may close the field or be the first of a doubled pair; the next byte decides.
      if (c == '"') state_ = State::QuoteInQuoted;
      else {
        // Only line_ moves on; recordLine_ stays at the line the record began on, which is the one
        // most messages name.
        if (c == '\n') ++line_;
        field_ += c;
      }
      return;
    case State::QuoteInQuoted:
      if (c == '"') {
        field_ += '"';
        state_ = State::Quoted;
        return;
      }
      if (c != separator_ && c != '\r' && c != '\n') {
        fail("Line " + std::to_string(line_) + " has text after a closing quote.");
        return;
      }
      break;
    case State::FieldStart:
      // A quote opens a quoted field only as its first character. Later in an unquoted field it is
      // kept as text.
      if (c == '"') {
        state_ = State::Quoted;
        fieldQuoted_ = true;
        return;
      }
      break;
    case State::Unquoted: break;
  }
  if (c == separator_) {
    endField();
  } else if (c == '\r' || c == '\n') {
    afterCr_ = c == '\r';
    // The record is read before the line numbers advance, since its messages use recordLine_.
    endRecord();
    ++line_;
    recordLine_ = line_;
  } else {
    field_ += c;
    state_ = State::Unquoted;
  }
}

void CsvRunReader::endField() {
  fields_.push_back(std::move(field_));
  // A moved-from string has no promised content, so it is cleared before the next field.
  field_.clear();
  fieldQuoted_ = false;
  state_ = State::FieldStart;
}

void CsvRunReader::endRecord() {
  // An empty line is skipped, but a line holding just "" has one empty field; fieldQuoted_ tells
  // them apart.
  bool blank = fields_.empty() && field_.empty() && !fieldQuoted_;
  if (!blank) {
    endField();
    readRecord();
  }
  fields_.clear();
  field_.clear();
  fieldQuoted_ = false;
  state_ = State::FieldStart;
  recordBytes_ = 0;
}

void CsvRunReader::finish() {
  if (failed()) return;
  if (!started_) startBody();
  if (state_ == State::Quoted) {
    fail("A quoted field opened on line " + std::to_string(recordLine_) + " is never closed.");
    return;
  }
  // Takes in a last line that has no line end. After a final line end it finds a blank record and
  // adds nothing.
  endRecord();
  if (!failed() && !headerSeen_) fail("The file is empty.");
}

namespace {

std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown(text.substr(0, kShown));
  if (text.size() > kShown) shown += "...";
  return "\"" + shown + "\"";
}

bool ReadWhole(std::string_view text, int low, int high, int& out) {
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up, so "12a" is refused. out may have been changed even when the
  // result is false.
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() && out >= low && out <= high;
}

bool ReadIsoDate(std::string_view text, CivilDate& date) {
  std::size_t first = text.find('-');
  // In "2024-03-09" the first dash is at 4, the length is 4 + 6 and the second dash is at 4 + 3.
  // Longer years shift all three alike.
  if (first == std::string_view::npos || first < 4 || text.size() != first + 6 || text[first + 3] != '-') return false;
  // Digits are checked here because ReadWhole would let a plus sign through.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != first && i != first + 3 && (text[i] < '0' || text[i] > '9')) return false;
  return ReadWhole(text.substr(0, first), 1, std::numeric_limits<std::int16_t>::max(), date.year) &&
         ReadWhole(text.substr(first + 1, 2), 1, 12, date.month) && ReadWhole(text.substr(first + 4, 2), 1, 31, date.day) &&
         IsCalendarDate(date.year, date.month, date.day);
}

}  // namespace

void CsvRunReader::readRecord() {
  std::string at = "Line " + std::to_string(recordLine_);
  if (!headerSeen_) return readHeader();
  // Every record must be as wide as the header; the fixed indexes used by the methods below rely
  // on it.
  if (fields_.size() != columns_) {
    fail(at + " has " + std::to_string(fields_.size()) + " fields instead of " + std::to_string(columns_) + ".");
    return;
  }
  if (runs_.size() >= static_cast<std::size_t>(kMaxRuns)) {
    fail("It holds more than " + std::to_string(kMaxRuns) + " runs, more than the run log can keep.");
    return;
  }
  FoundRun found;
  // The run is added only when all its parts were read, and the first part that fails gives the
  // message.
  if (!readDate(at, found.run) || !readFigures(at, found.run) || !readTexts(at, found)) return;
  runs_.push_back(std::move(found));
}

void CsvRunReader::readHeader() {
  bool same = fields_.size() == kCsvColumns.size() || fields_.size() == kShoelessCsvColumns ||
              fields_.size() == kEarlierCsvColumns;
  for (std::size_t c = 0; same && c < fields_.size(); ++c) same = fields_[c] == kCsvColumns[c];
  if (!same) {
    fail("Its first line is not the header of the program's own export.");
    return;
  }
  headerSeen_ = true;
  // From here on the width tells which export wrote the file, and so whether texts carry marks and
  // whether stored dates and shoes exist.
  columns_ = fields_.size();
}

bool CsvRunReader::readFigures(const std::string& at, RunRecord& run) {
  struct Whole {
    std::size_t column;
    std::int16_t& field;
  };
  // Times and distances as the entry window takes them: none negative, none
  // beyond what the statistics add up.
  const std::string wholeSpan = GroupedCount(static_cast<long long>(kWholeRunValues.most));
  // Read into an int and checked against the limits first, so that the narrowing to 16 bits cannot
  // change the value.
  for (const Whole& w : {Whole{2, run.minutes}, Whole{4, run.miles}}) {
    int value = 0;
    if (!ReadWhole(fields_[w.column], static_cast<int>(kWholeRunValues.least), static_cast<int>(kWholeRunValues.most),
                   value)) {
      fail(at + ": the " + std::string(kCsvColumns[w.column]) + " " + Quoted(fields_[w.column]) +
           " is not a whole number from 0 to " + wholeSpan + ".");
      return false;
    }
    w.field = static_cast<std::int16_t>(value);
  }
  struct Single {
    std::size_t column;
    float& field;
  };
  for (const Single& s : {Single{3, run.seconds}, Single{5, run.tenths}}) {
    // A spreadsheet set to a language with a decimal comma writes one.
    std::string number = fields_[s.column];
    std::replace(number.begin(), number.end(), ',', '.');
    if (!ReadSingleField(number, s.field)) {
      fail(at + ": the " + std::string(kCsvColumns[s.column]) + " " + Quoted(fields_[s.column]) +
           " is not a number a single-precision field can hold.");
      return false;
    }
    if (!kSingleRunValues.holds(s.field)) {
      fail(at + ": the " + std::string(kCsvColumns[s.column]) + " " + Quoted(fields_[s.column]) +
           " is not a number from 0 to " + GroupedCount(static_cast<long long>(kSingleRunValues.most)) + ".");
      return false;
    }
  }
  return true;
}

bool CsvRunReader::readTexts(const std::string& at, FoundRun& found) {
  RunRecord& run = found.run;
  // The earlier export wrote its texts unmarked, so its apostrophes are the runs' own.
  if (columns_ > kEarlierCsvColumns)
    for (std::size_t text : {std::size_t{10}, std::size_t{11}})
      fields_[text] = std::string(WithoutFormulaMark(fields_[text]));
  if (columns_ > kShoelessCsvColumns) found.shoe = std::string(WithoutFormulaMark(fields_[15]));
  // A comment that had to be altered or cut is still accepted, with flags saying so; a kind in
  // that state is refused below.
  LogText comment = LogTextFromUtf8(fields_[10], false);
  run.comment = std::move(comment.bytes);
  found.commentChanged = comment.changed;
  found.commentShortened = comment.shortened;
  const std::string& kind = fields_[11];
  if (kind == "Race" || kind == "Training") {
    run.kind = kind == "Race" ? "R" : "T";
    return true;
  }
  LogText other = LogTextFromUtf8(kind, false);
  if (other.changed || other.shortened) {
    fail(at + ": the kind " + Quoted(kind) + " is neither Race nor Training.");
    return false;
  }
  run.kind = std::move(other.bytes);
  return true;
}

// Month, Day and Year decide the date when the file has them and at least one is filled in;
// otherwise the ISO date alone does. A stored April 31 has no valid ISO date, so it is taken
// without the comparison.
bool CsvRunReader::readDate(const std::string& at, RunRecord& run) {
  CivilDate date;
  const bool iso = ReadIsoDate(fields_[1], date);
  // A spreadsheet's own new line may leave the stored fields empty.
  const bool stored =
      columns_ > kEarlierCsvColumns && !(fields_[12].empty() && fields_[13].empty() && fields_[14].empty());
  if (!stored) {
    if (!iso) {
      fail(at + ": the date " + Quoted(fields_[1]) + " is not a calendar date written YYYY-MM-DD.");
      return false;
    }
    run.month = MonthName(date.month);
    run.day = static_cast<std::int16_t>(date.day);
    run.year = static_cast<std::int16_t>(date.year);
    return true;
  }
  LogText month = LogTextFromUtf8(WithoutFormulaMark(fields_[12]), false);
  // An empty month would end the run log at this run.
  if (month.bytes.empty() || month.changed || month.shortened) {
    fail(at + ": the Month " + Quoted(fields_[12]) + " is not a month text the run log can hold.");
    return false;
  }
  int day = 0, year = 0;
  // The full 16-bit range is allowed, not just calendar days, because the log can hold dates that
  // no calendar has.
  constexpr int kLeast = std::numeric_limits<std::int16_t>::min(), kMost = std::numeric_limits<std::int16_t>::max();
  for (auto [column, value] : {std::pair<std::size_t, int*>{13, &day}, std::pair<std::size_t, int*>{14, &year}}) {
    if (!ReadWhole(fields_[column], kLeast, kMost, *value)) {
      fail(at + ": the " + std::string(kCsvColumns[column]) + " " + Quoted(fields_[column]) +
           " is not a whole number from -32768 to 32767.");
      return false;
    }
  }
  // Both given: they must be the same day, or which one was meant is a guess.
  if (iso && SortDateKey(month.bytes, day, year) != DayNumber(date.year, date.month, date.day)) {
    fail(at + ": the date " + Quoted(fields_[1]) + " is not the day of its Month, Day and Year (" +
         Quoted(fields_[12]) + ", " + std::to_string(day) + ", " + std::to_string(year) + ").");
    return false;
  }
  // The stored values are kept rather than the ISO ones, so the month text returns as it was
  // written.
  run.month = std::move(month.bytes);
  run.day = static_cast<std::int16_t>(day);
  run.year = static_cast<std::int16_t>(year);
  return true;
}

}  // namespace stw
