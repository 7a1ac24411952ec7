#include "platform/fonts.h"

#include <QApplication>

namespace stw {

void InstallFontSubstitutions() {
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
  QApplication::setFont(ClassicFont("MS Sans Serif", 8.25));
}

QFont ClassicFont(const char* face, double points, bool bold) {
  QFont font(QString::fromLatin1(face));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace stw
