#pragma once
// A failing comparison of runs shows each field by name. The build includes
// this header ahead of every test file that links the logic library, so that
// every file of one test program prints runs alike.

#include "print_text.h"
#include "runlog/runrecord.h"

#include <charconv>
#include <ostream>
#include <string_view>

namespace stw {

namespace test {
// The shortest digits that read back to the same float: two values that differ
// never print alike.
inline void PrintFloat(float value, std::ostream& os) {
  char digits[32];
  os << std::string_view(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}
}  // namespace test

inline void PrintTo(const RunRecord& run, std::ostream* os) {
  *os << "{month ";
  test::PrintQuotedBytes(run.month, *os);
  *os << ", day " << run.day << ", year " << run.year << ", minutes " << run.minutes << ", seconds ";
  test::PrintFloat(run.seconds, *os);
  *os << ", miles " << run.miles << ", tenths ";
  test::PrintFloat(run.tenths, *os);
  *os << ", comment ";
  test::PrintQuotedBytes(run.comment, *os);
  *os << ", kind ";
  test::PrintQuotedBytes(run.kind, *os);
  *os << '}';
}

}  // namespace stw
