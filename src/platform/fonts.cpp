#include "platform/fonts.h"

#include <QApplication>

namespace stw {

void InstallFontSubstitutions() {
  for (const ClassicFace& face : kClassicFaces)
    QFont::insertSubstitution(QString::fromLatin1(face.name), QString::fromLatin1(face.substitute));
  QApplication::setFont(ClassicFont("MS Sans Serif", 8.25));
}

QFont ClassicFont(const char* face, double points, bool bold) {
  QFont font(QString::fromLatin1(face));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace stw
