#pragma once
// Today's date from the system clock; tests fix it.

#include <QDate>

namespace stw {

QDate Today();
void FixToday(QDate date);  // an invalid date returns to the system clock

}  // namespace stw
