// Stridewise: creates the program and starts it.

#include "platform/accessibility.h"
#include "platform/fonts.h"
#include "platform/lifecycle.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "app/forms.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const std::future<void> bus = stw::ConnectSessionBusAhead();
  // Before any thread looks at fonts: the substitutions and the program's font
  // are set on the main thread, and read by the threads below.
  stw::InstallFontSubstitutions();
  const std::future<void> fonts = stw::ReadFontsAhead();
  stw::PaintStartPicturesAhead();
  stw::UseClassicNumbers();
  QApplication::setApplicationName(QStringLiteral("Stridewise"));
  QApplication::setWindowIcon(stw::ProgramIcon());
  stw::InstallProgramStyle();
  stw::Program program;
  stw::Forms forms(program);
  forms.Start();
  return QApplication::exec();
}
