#pragma once
// A program with a run log and two GPX files beside it, for the tests of files
// that reach the import from outside: handed over by a later start or dropped
// on the main window.

#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "support/fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace stw::test {

// A track of 28 minutes on a day of May 2024, named after its comment.
inline std::string Gpx(const char* name, const char* day) {
  return std::string("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                     "<trk><name>") +
         name + "</name><trkseg><trkpt lat=\"0\" lon=\"0\"><time>2024-05-" + day +
         "T06:00:00Z</time></trkpt><trkpt lat=\"0\" lon=\"0.05\"><time>2024-05-" + day +
         "T06:28:00Z</time></trkpt></trkseg></trk></gpx>\n";
}

class HandedFilesFixture : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    writeFile(QStringLiteral("Rezured.dat"), "1,\"April \",30,2024,30,0,3,0,\"\",\"T\"\r\n");
    writeFile(QStringLiteral("morning.gpx"), Gpx("Morning", "03"));
    writeFile(QStringLiteral("evening.gpx"), Gpx("Evening", "04"));
  }
  QString path(const QString& name) const { return dir_.filePath(name); }
  QString path(const char* name) const { return path(QString::fromLatin1(name)); }

  // The event loop's turns and the import's timer, as the running program has them.
  void settle() {
    for (int turn = 0; turn < 5; ++turn) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
    QTimer* timer = forms_->importer().importTimer;
    for (int tick = 0; timer->isActive() && tick < 10000; ++tick) {
      QMetaObject::invokeMethod(timer, "timeout");
      if (timer->isActive()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QApplication::processEvents();
  }
  // Morning's file, then evening's, each handed in by hand(name): the first
  // opens in the preview, the second waits for that preview's Import.
  void expectTheLaterFileWaits(const std::function<void(const char*)>& hand) {
    hand("morning.gpx");
    ASSERT_EQ(previewRuns(), QStringList({QStringLiteral("Morning")}));
    ImportPreview* first = forms_->importer().preview();
    EXPECT_EQ(program_->runs.runCount(), 1) << "nothing goes in before the preview's Import";

    hand("evening.gpx");
    EXPECT_EQ(forms_->importer().preview(), first);
    EXPECT_EQ(previewRuns(), QStringList({QStringLiteral("Morning")}));

    QTest::mouseClick(first->importButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(program_->runs.runCount(), 2);
    EXPECT_EQ(previewRuns(), QStringList({QStringLiteral("Evening")}));
  }
  // The comments of the runs the open preview found; empty when none is open.
  QStringList previewRuns() {
    QStringList names;
    ImportPreview* preview = forms_->importer().preview();
    if (!preview || !preview->isVisible()) return names;
    for (int r = 0; r < preview->runsFound->rowCount(); ++r) names << preview->runsFound->item(r, 3)->text();
    return names;
  }
};

}  // namespace stw::test
