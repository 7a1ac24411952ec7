#pragma once
// Opens the drawing library (graphs and printing) on its first need, and keeps
// it open to the end: the chart engines and the printer it made live on, and a
// library closed under them would take their code away.
//
// It looks next to the executable, then where the installation puts it, then in
// the build tree it was built in, so tests and benchmarks open it as the program does.

#include "platform/drawingapi.h"

#include <QString>

namespace stw {

// The library's table, or nullptr when it cannot be opened; then
// DrawingLibraryProblem() says why, in words for the user.
const drawing::Api* DrawingLibrary();
QString DrawingLibraryProblem();

// Whether the library has been opened, without opening it.
bool DrawingLibraryOpened();

// Tests: the next need opens this file instead of looking in the usual places
// (an empty path looks there again). What was opened before stays open and keeps
// serving the charts made with it.
void OpenDrawingLibraryFrom(const QString& path);

}  // namespace stw
