#pragma once
// The classic faces by name ("MS Sans Serif", "Arial", "Times New Roman"), mapped
// once to metric-compatible faces so that captions fit their given widths.

#include <QFont>

namespace stw {

void InstallFontSubstitutions();
QFont ClassicFont(const char* face, double points, bool bold = false);

}  // namespace stw
