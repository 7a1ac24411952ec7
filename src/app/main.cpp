// Stridewise: creates the program and starts it.

#include "platform/accessibility.h"
#include "platform/fonts.h"
#include "platform/oneprogram.h"
#include "platform/pictures.h"
#include "app/forms.h"
#include "app/start.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // One program per data folder: a start that finds the folder's program running
  // hands it the files and ends, before it makes a window or reads a file.
  stw::OneProgram one(QDir::currentPath());
  const QStringList files = stw::CommandLineFiles(QApplication::arguments());
  switch (one.claimFolder(files)) {
    case stw::OneProgram::Claim::HandedOver:
      return 0;
    case stw::OneProgram::Claim::InUse:
      stw::PrepareApplication();
      stw::SayLogInUse(one, files);
      return 1;
    case stw::OneProgram::Claim::Ours:
      break;
  }
  const std::future<void> bus = stw::ConnectSessionBusAhead();
  std::future<void> fonts;
  stw::PrepareApplication([&fonts] {
    fonts = stw::ReadFontsAhead();
    stw::PaintStartPicturesAhead();
  });
  stw::Program program;
  stw::Forms forms(program);
  // The start-up runs the event loop while it draws, so a later start may be heard from then.
  forms.takeHandOver(files);
  one.onHandOver([&forms](const QStringList& handed) { forms.takeHandOver(handed); });
  forms.start();
  return QApplication::exec();
}
