// Stridewise: creates the program and starts it.

#include "platform/fonts.h"
#include "platform/lifecycle.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "platform/warmup.h"
#include "app/forms.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  // Before the application object, so that reading the font configuration
  // overlaps the connection to the window system.
  stw::StartupWarmUp warmUp;
  QApplication app(argc, argv);
  stw::PaintStartPicturesAhead();
  stw::UseClassicNumbers();
  QApplication::setApplicationName(QStringLiteral("Stridewise"));
  QApplication::setWindowIcon(stw::ProgramIcon());
  stw::InstallProgramStyle();
  stw::InstallFontSubstitutions();
  warmUp.ResolveClassicFonts();
  stw::Program program;
  stw::Forms forms(program);
  forms.Start();
  const int status = QApplication::exec();
  warmUp.Finish();
  return status;
}
