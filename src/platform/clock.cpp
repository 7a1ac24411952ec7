/*
 * A valid date from FixToday overrides the system clock until replaced.
 */
#include "platform/clock.h"

namespace stw {

namespace {
QDate g_fixed;
}

QDate Today() { return g_fixed.isValid() ? g_fixed : QDate::currentDate(); }
void FixToday(QDate date) { g_fixed = date; }

}  // namespace stw
