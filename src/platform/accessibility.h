#pragma once
// What a screen reader reads where the plain widgets would not tell it: a panel
// that shows a value (its name says what the value is, its text is the value)
// and the lines drawn on a surface. The chart reads as a table of its points;
// that table lives with the chart (charttable.cpp).
//
// The interfaces come from one factory handed to QAccessible the first time
// anything here is used. Nothing is built until an assistive technology (or a
// test) asks, so a program that nobody reads pays nothing.

#include <QString>
#include <QStringList>

#include <future>

class QLabel;
class QWidget;

namespace stw {

// The panel's accessible name becomes `what` ("Pulse"); the panel's caption is
// its value and its text, so a screen reader says "Pulse, 43.8".
void MarkAsValue(QLabel* panel, const QString& what);

// The lines a surface draws, in reading order, and a summary of what they show
// ("Runs 1 to 19 of 65"). The surface reads as multi-line read-only text; with
// the keyboard on it, the arrow keys move a reading point from line to line.
void ExposeDrawnLines(QWidget* surface, const QStringList& lines, const QString& summary);

// Hands the factory to QAccessible once; every function above calls it.
void InstallAccessibility();

// On a desktop whose platform has a bridge to screen readers, the bridge looks
// for them on the session bus as the first control is made, and waits for the
// bus; this connects to the bus on a thread while the start goes on. Elsewhere
// (offscreen) nothing touches the bus and the future is empty. The connecting
// must be over before the application object goes.
std::future<void> ConnectSessionBusAhead();

}  // namespace stw
