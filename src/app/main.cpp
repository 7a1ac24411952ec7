// Stridewise: creates the program and starts it.

#include "platform/accessibility.h"
#include "platform/fonts.h"
#include "platform/pictures.h"
#include "app/forms.h"
#include "app/start.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const std::future<void> bus = stw::ConnectSessionBusAhead();
  std::future<void> fonts;
  stw::PrepareApplication([&fonts] {
    fonts = stw::ReadFontsAhead();
    stw::PaintStartPicturesAhead();
  });
  stw::Program program;
  stw::Forms forms(program);
  forms.Start();
  return QApplication::exec();
}
