#pragma once
// What the C library made of the desktop's locale as the application object
// started, before the program's own reset of the numbers.

#include <string>

namespace stw::test {

struct DesktopStart {
  std::string numericLocale;  // LC_NUMERIC as the application object left it
  double read20point5 = 0;    // strtod of "20.5" then
};

void RecordDesktopStart();
const DesktopStart& DesktopAtStart();

}  // namespace stw::test
