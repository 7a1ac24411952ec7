#pragma once
// The classic faces by name ("MS Sans Serif", "Arial", "Times New Roman"), mapped
// once to metric-compatible faces so that captions fit their given widths.
// MS Sans Serif 8.25 pt, the classic face of every control, becomes the default.

#include <QFont>

#include <future>

namespace stw {

// The classic faces the windows ask for by name, and the face each becomes.
struct ClassicFace {
  const char* name;
  const char* substitute;
};
inline constexpr ClassicFace kClassicFaces[] = {
    {"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}};

void InstallFontSubstitutions();
QFont ClassicFont(const char* face, double points, bool bold = false);

// Reads the fonts the system has on a thread, once the application object is
// there: every caption waits for that, and the start has other work to do in
// the meantime. The reading must be over before the application object goes.
std::future<void> ReadFontsAhead();

}  // namespace stw
