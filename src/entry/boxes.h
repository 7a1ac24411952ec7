#pragma once
// From the texts of the entry and edit windows' boxes to a run record. Qt-free:
// the windows hand over the month and comment already in the file's code page.

#include "runlog/runlog.h"

#include <optional>
#include <string>

namespace stw {

struct RunBoxTexts {
  // Windows-1252 bytes, or nothing when the text holds a character the code
  // page cannot carry.
  std::optional<std::string> month;     // Text2
  std::string day;                      // Text3
  std::string year;                     // Text4
  std::string minutes;                  // Text5
  std::string seconds;                  // Text6
  std::string miles;                    // Text7
  std::string tenths;                   // Text8
  std::optional<std::string> comment;   // Text1
  bool race = false;                    // Option2
  std::string number;                   // Text9
};

enum class BoxPurpose {
  Save,        // the run goes into the table and the file
  Statistics,  // the run only stands in for its slot while statistics are computed
};

enum class BoxProblem {
  None,
  MissingDate,     // empty month, or a day or year not above 0
  NumberTooLarge,  // a number that its field cannot hold
  NegativeNumber,  // a time or distance below 0
  TextNotStorable, // a month or comment the run log file cannot carry
};

struct BoxReading {
  RunRecord run;
  int number = 0;  // the slot, from the run-number box
  BoxProblem problem = BoxProblem::None;
  std::string message;  // for the user, naming the box; empty for None and MissingDate
};

// Reads the boxes: the month and comment as typed, save that a month's full
// name in any case and between blanks becomes the month list's entry ("march"
// is stored "March "); the whole-number fields as the nearest whole number of
// the leading number (halves to even), seconds and tenths as single-precision
// values, a comma in a number read as its decimal point; the kind "R" or "T". For saving, the date
// must be complete and the texts storable; both purposes refuse a number its
// field cannot hold, so no field ever wraps round, and a time or distance
// outside the run value ranges above.
BoxReading ReadRunBoxes(const RunBoxTexts& boxes, BoxPurpose purpose);

}  // namespace stw
