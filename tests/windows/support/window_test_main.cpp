// The main of every window test program: one offscreen QApplication for all tests,
// prepared by the program's own start. With STW_TEST_LOCALE set, the program
// starts as it does on a desktop in that language: the locale comes through the
// environment, and the application object hands it to the C library before the
// program resets the numbers.

#include "app/start.h"
#include "support/desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QByteArray desktop = qgetenv("STW_TEST_LOCALE");
  if (!desktop.isEmpty()) qputenv("LC_ALL", desktop);
  // Nothing a test does goes to the user's own cache.
  QTemporaryDir cache;
  qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
  QApplication app(argc, argv);
  stw::test::RecordDesktopStart();
  stw::PrepareApplication();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
