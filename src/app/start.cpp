/*
 * Sets application-wide state in one pass, running the caller's hook between the font
 * substitutions and the icon.
 */
#include "app/start.h"

#include "platform/fonts.h"
#include "platform/lifecycle.h"
#include "platform/look.h"
#include "platform/pictures.h"

#include <QApplication>

namespace stw {

void PrepareApplication(const std::function<void()>& ahead) {
  UseClassicNumbers();
  InstallFontSubstitutions();
  // The default argument is empty, and calling an empty std::function throws.
  if (ahead) ahead();
  QApplication::setApplicationName(QStringLiteral("Stridewise"));
  QApplication::setWindowIcon(ProgramIcon());
  InstallProgramStyle();
}

}  // namespace stw
