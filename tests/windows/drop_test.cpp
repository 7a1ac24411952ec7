// Files and folders dropped on the main window open in the import preview, by
// the way handed-over files take: a folder stands for its run files one level
// down, a drag that carries no local file is refused, and a drop while a
// preview is open waits for it.

#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "main/mainwindow.h"
#include "support/handedfiles.h"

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

class DropTest : public HandedFilesFixture {
 protected:
  void SetUp() override {
    HandedFilesFixture::SetUp();
    startProgram();
    settle();
    ASSERT_TRUE(forms_->mainWindow().isVisible());
  }

  // Drags data over the run list and lets go, delivered as the window delivers
  // it: to the innermost widget under the pointer that takes drops. Says whether
  // the drag was taken.
  bool drop(const QMimeData& data) {
    MainWindow& list = forms_->mainWindow();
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
    settle();
    return drop.isAccepted();
  }
  bool dropFiles(const QStringList& names) {
    QList<QUrl> urls;
    for (const QString& name : names) urls << QUrl::fromLocalFile(path(name));
    QMimeData data;
    data.setUrls(urls);
    return drop(data);
  }
};

TEST_F(DropTest, DroppedFilesOpenInThePreviewAndALaterDropWaitsForIt) {
  expectTheLaterFileWaits([this](const char* name) { EXPECT_TRUE(dropFiles({QString::fromLatin1(name)})); });
}

TEST_F(DropTest, AFolderStandsForItsRunFilesButNotThoseInItsSubfolders) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("watch/older")));
  writeFile(QStringLiteral("watch/a.gpx"), Gpx("A", "05"));
  writeFile(QStringLiteral("watch/b.GPX"), Gpx("B", "06"));
  writeFile(QStringLiteral("watch/notes.txt"), "not a run\n");
  writeFile(QStringLiteral("watch/older/c.gpx"), Gpx("C", "07"));
  ASSERT_TRUE(dropFiles({QStringLiteral("watch"), QStringLiteral("morning.gpx")}));
  // The preview lists by date: Morning's the 3rd, A's the 5th, B's the 6th.
  EXPECT_EQ(previewRuns(), QStringList({QStringLiteral("Morning"), QStringLiteral("A"), QStringLiteral("B")}));
  ImportPreview* preview = forms_->importer().preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->filesNotRead->rowCount(), 0) << "the folder's other files were offered to the import";
}

TEST_F(DropTest, AFolderWithoutRunFilesIsNamedAmongTheFilesNotRead) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("empty")));
  ASSERT_TRUE(dropFiles({QStringLiteral("empty")}));
  ImportPreview* preview = forms_->importer().preview();
  ASSERT_NE(preview, nullptr);
  ASSERT_EQ(preview->filesNotRead->rowCount(), 1);
  EXPECT_EQ(preview->filesNotRead->item(0, 0)->text(), QStringLiteral("empty"));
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
    EXPECT_FALSE(drop(data));
    EXPECT_FALSE(forms_->importer().reading());
    EXPECT_EQ(forms_->importer().preview(), nullptr);
  }
}

}  // namespace
}  // namespace stw::test
