#include "entry/boxes.h"

#include "platform/calendar.h"
#include "platform/classic_text.h"
#include "platform/record_line.h"

#include <algorithm>


namespace stw {

namespace {

// People on desktops that write a decimal comma type one in the boxes too:
// "20,5" seconds are twenty and a half, whatever the desktop's language.
double TypedNumber(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return LeadingNumber(text);
}

// A month typed as its full name, in any case and with blanks around it, is
// stored as the month list writes it ("March "), so the statistics, which
// compare months byte for byte, count it with the month's other runs. Other
// texts, abbreviations among them, stay as typed.
std::string ListMonth(const std::string& typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return typed;
  const std::string_view word = std::string_view(typed).substr(first, typed.find_last_not_of(' ') - first + 1);
  for (int m = 1; m <= 12; ++m)
    if (SameLettersIgnoringCase(word, MonthWord(m))) return kMonthNames[static_cast<std::size_t>(m - 1)];
  return typed;
}

std::string TooLarge(const char* box, const char* range) {
  return std::string("The number in the ") + box + " box cannot be stored. Please enter a number " + range + ".";
}

bool ReadWhole(const std::string& text, const char* box, std::int16_t& out, BoxReading& reading) {
  if (reading.problem != BoxProblem::None) return false;
  std::optional<std::int16_t> value = ToInt16(RoundHalfEven(TypedNumber(text)));
  if (!value) {
    reading.problem = BoxProblem::NumberTooLarge;
    reading.message = TooLarge(box, "from -32768 to 32767");
    return false;
  }
  out = *value;
  return true;
}

// A time or a distance: refused below 0 or above the range's most, so that
// the statistics can add up any log of them.
bool InRange(double value, const char* box, const RunValueRange& range, BoxReading& reading) {
  if (range.holds(value)) return true;
  std::string span = "from 0 to " + std::to_string(static_cast<long>(range.most));
  if (value < 0) {
    reading.problem = BoxProblem::NegativeNumber;
    reading.message = std::string("The number in the ") + box + " box is negative. Please enter a number " + span + ".";
  } else {
    reading.problem = BoxProblem::NumberTooLarge;
    reading.message = TooLarge(box, span.c_str());
  }
  return false;
}

bool ReadWholeAmount(const std::string& text, const char* box, std::int16_t& out, BoxReading& reading) {
  if (reading.problem != BoxProblem::None) return false;
  double value = RoundHalfEven(TypedNumber(text));
  if (!InRange(value, box, kWholeRunValues, reading)) return false;
  out = static_cast<std::int16_t>(value);
  return true;
}

bool ReadSingleAmount(const std::string& text, const char* box, float& out, BoxReading& reading) {
  if (reading.problem != BoxProblem::None) return false;
  double value = TypedNumber(text);
  if (!InRange(value, box, kSingleRunValues, reading)) return false;
  out = static_cast<float>(value);
  return true;
}

bool ReadText(const std::optional<std::string>& text, const char* box, BoxPurpose purpose, std::string& out,
              BoxReading& reading) {
  if (reading.problem != BoxProblem::None) return false;
  if (!text) {
    reading.problem = BoxProblem::TextNotStorable;
    reading.message = std::string("The ") + box +
                      " box holds a character that the run log file cannot store. Please remove it and save again.";
    return false;
  }
  if (purpose == BoxPurpose::Save && !IsStorableText(*text)) {
    reading.problem = BoxProblem::TextNotStorable;
    reading.message = std::string("The ") + box +
                      " box holds a double quote (\"), which the run log file cannot store. Please remove it and "
                      "save again.";
    return false;
  }
  out = *text;
  return true;
}

}  // namespace

BoxReading ReadRunBoxes(const RunBoxTexts& boxes, BoxPurpose purpose) {
  BoxReading r;
  if (purpose == BoxPurpose::Save) {
    bool noMonth = boxes.month && boxes.month->empty();
    if (noMonth || RoundHalfEven(TypedNumber(boxes.day)) <= 0 || RoundHalfEven(TypedNumber(boxes.year)) <= 0) {
      r.problem = BoxProblem::MissingDate;
      return r;
    }
  }
  std::int16_t number = 0;
  if (ReadText(boxes.month, "Month", purpose, r.run.month, r)) r.run.month = ListMonth(r.run.month);
  ReadWhole(boxes.day, "Day", r.run.day, r);
  ReadWhole(boxes.year, "Year", r.run.year, r);
  ReadWholeAmount(boxes.miles, "Miles", r.run.miles, r);
  ReadSingleAmount(boxes.tenths, "Tenths", r.run.tenths, r);
  ReadWholeAmount(boxes.minutes, "Minutes", r.run.minutes, r);
  ReadSingleAmount(boxes.seconds, "Seconds", r.run.seconds, r);
  ReadText(boxes.comment, "Comment", purpose, r.run.comment, r);
  ReadWhole(boxes.number, "Run Number", number, r);
  r.run.kind.assign(1, boxes.race ? 'R' : 'T');
  r.number = number;
  return r;
}

}  // namespace stw
