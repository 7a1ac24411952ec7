// Files and folders dropped on the main window open in the import preview, by
// the way handed-over files take: a folder stands for its run files one level
// down, a drag that carries no local file is refused, and a drop while a
// preview is open waits for it.

#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "runlog/list.h"
#include "support/fixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <thread>

namespace stw::test {
namespace {

std::string Gpx(const char* name, const char* day) {
  return std::string("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                     "<trk><name>") +
         name + "</name><trkseg><trkpt lat=\"0\" lon=\"0\"><time>2024-05-" + day +
         "T06:00:00Z</time></trkpt><trkpt lat=\"0\" lon=\"0.05\"><time>2024-05-" + day +
         "T06:28:00Z</time></trkpt></trkseg></trk></gpx>\n";
}

class DropTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    WriteFile(QStringLiteral("Rezured.dat"), "1,\"April \",30,2024,30,0,3,0,\"\",\"T\"\r\n");
    WriteFile(QStringLiteral("morning.gpx"), Gpx("Morning", "03"));
    WriteFile(QStringLiteral("evening.gpx"), Gpx("Evening", "04"));
    StartProgram();
    Settle();
    ASSERT_TRUE(forms_->list().isVisible());
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  void Settle() {
    for (int turn = 0; turn < 5; ++turn) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
    QTimer* timer = forms_->importer().ImportTimer;
    for (int tick = 0; timer->isActive() && tick < 10000; ++tick) {
      QMetaObject::invokeMethod(timer, "timeout");
      if (timer->isActive()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QApplication::processEvents();
  }
  QStringList PreviewRuns() {
    QStringList names;
    ImportPreview* preview = forms_->importer().preview();
    if (!preview || !preview->isVisible()) return names;
    for (int r = 0; r < preview->RunsFound->rowCount(); ++r) names << preview->RunsFound->item(r, 3)->text();
    return names;
  }

  // Drags data over the run list and lets go, delivered as the window delivers
  // it: to the innermost widget under the pointer that takes drops. Says whether
  // the drag was taken.
  bool Drop(const QMimeData& data) {
    List& list = forms_->list();
    const QPoint at = list.runList->mapTo(&list, list.runList->rect().center());
    QWidget* target = list.childAt(at);
    while (target && !target->acceptDrops()) target = target->parentWidget();
    if (!target) return false;
    const QPoint local = target->mapFrom(&list, at);
    QDragEnterEvent enter(local, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(local), enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    Settle();
    return drop.isAccepted();
  }
  bool DropFiles(const QStringList& names) {
    QList<QUrl> urls;
    for (const QString& name : names) urls << QUrl::fromLocalFile(Path(name));
    QMimeData data;
    data.setUrls(urls);
    return Drop(data);
  }
};

TEST_F(DropTest, DroppedFilesOpenInThePreviewAndALaterDropWaitsForIt) {
  ASSERT_TRUE(DropFiles({QStringLiteral("morning.gpx")}));
  ASSERT_EQ(PreviewRuns(), QStringList({QStringLiteral("Morning")}));
  ImportPreview* first = forms_->importer().preview();
  EXPECT_EQ(program_->runs.RunCount(), 1) << "nothing goes in before the preview's Import";

  EXPECT_TRUE(DropFiles({QStringLiteral("evening.gpx")}));
  EXPECT_EQ(forms_->importer().preview(), first);
  EXPECT_EQ(PreviewRuns(), QStringList({QStringLiteral("Morning")}));

  QTest::mouseClick(first->ImportButton, Qt::LeftButton);
  Settle();
  EXPECT_EQ(program_->runs.RunCount(), 2);
  EXPECT_EQ(PreviewRuns(), QStringList({QStringLiteral("Evening")}));
}

TEST_F(DropTest, AFolderStandsForItsRunFilesButNotThoseInItsSubfolders) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("watch/older")));
  WriteFile(QStringLiteral("watch/a.gpx"), Gpx("A", "05"));
  WriteFile(QStringLiteral("watch/b.GPX"), Gpx("B", "06"));
  WriteFile(QStringLiteral("watch/notes.txt"), "not a run\n");
  WriteFile(QStringLiteral("watch/older/c.gpx"), Gpx("C", "07"));
  ASSERT_TRUE(DropFiles({QStringLiteral("watch"), QStringLiteral("morning.gpx")}));
  // The preview lists by date: Morning's the 3rd, A's the 5th, B's the 6th.
  EXPECT_EQ(PreviewRuns(), QStringList({QStringLiteral("Morning"), QStringLiteral("A"), QStringLiteral("B")}));
  ImportPreview* preview = forms_->importer().preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->FilesNotRead->rowCount(), 0) << "the folder's other files were offered to the import";
}

TEST_F(DropTest, AFolderWithoutRunFilesIsNamedAmongTheFilesNotRead) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("empty")));
  ASSERT_TRUE(DropFiles({QStringLiteral("empty")}));
  ImportPreview* preview = forms_->importer().preview();
  ASSERT_NE(preview, nullptr);
  ASSERT_EQ(preview->FilesNotRead->rowCount(), 1);
  EXPECT_EQ(preview->FilesNotRead->item(0, 0)->text(), QStringLiteral("empty"));
}

TEST_F(DropTest, ADragWithoutLocalFilesIsRefused) {
  struct Case {
    const char* name;
    void (*fill)(QMimeData&);
  };
  const Case cases[] = {
      {"text", [](QMimeData& d) { d.setText(QStringLiteral("morning.gpx")); }},
      {"web address", [](QMimeData& d) { d.setUrls({QUrl(QStringLiteral("https://example.org/morning.gpx"))}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMimeData data;
    c.fill(data);
    EXPECT_FALSE(Drop(data));
    EXPECT_FALSE(forms_->importer().reading());
    EXPECT_EQ(forms_->importer().preview(), nullptr);
  }
}

}  // namespace
}  // namespace stw::test
