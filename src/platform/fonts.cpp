/*
 * Registers Qt substitutions for the classic faces and builds fonts by those names.
 */
#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace stw {

void InstallFontSubstitutions() {
  for (const ClassicFace& face : kClassicFaces)
    QFont::insertSubstitution(QString::fromLatin1(face.name), QString::fromLatin1(face.substitute));
  QApplication::setFont(ClassicFont("MS Sans Serif", 8.25));
}

std::future<void> ReadFontsAhead() {
  // A discarded future would hold the caller until the reading ended, as one from std::async waits
  // when destroyed.
  return std::async(std::launch::async, [] { QFontDatabase::families(); });
}

QFont ClassicFont(const char* face, double points, bool bold) {
  QFont font(QString::fromLatin1(face));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace stw
