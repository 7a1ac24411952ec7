/*
 * Keeps LC_NUMERIC and strtod's reading of "20.5" in one function-local static; a locale with a
 * decimal comma would give 20.
 */
#include "support/desktop.h"

#include <clocale>
#include <cstdlib>

namespace stw::test {

namespace {
DesktopStart& Recorded() {
  static DesktopStart start;
  return start;
}
}  // namespace

void RecordDesktopStart() {
  const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
  Recorded().numericLocale = numeric ? numeric : "";
  Recorded().read20point5 = std::strtod("20.5", nullptr);
}

const DesktopStart& DesktopAtStart() { return Recorded(); }

}  // namespace stw::test
