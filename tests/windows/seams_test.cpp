// The guard that scripts the platform layer: each seam is scripted while it
// lives, and every one, whatever the test added on top, is real again after.

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/lifecycle.h"
#include "platform/printer.h"
#include "platform/screendraw.h"
#include "platform/seams.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

namespace stw {
namespace {

TEST(SeamsTest, EverySeamIsScriptedWhileTheGuardLivesAndRealAgainAfter) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
  {
    ScriptedSeams seams(QDate(2001, 2, 3));
    EXPECT_EQ(Today(), QDate(2001, 2, 3));
    seams.dialogs.answers = {kCancel};
    EXPECT_EQ(MsgBox(nullptr, QStringLiteral("Sure?"), BoxStyle::OkCancel), kCancel);
    EXPECT_TRUE(InputBox(nullptr, QStringLiteral("Name?")).isEmpty());
    EXPECT_EQ(seams.dialogs.shown.size(), 2u);
    EndProgram();
    EXPECT_EQ(seams.endedPrograms, 1);
    EXPECT_FALSE(ShowPrintSetup(nullptr));
    PrintToPdfFile(pdf);
    EXPECT_EQ(PrintoutPdfFile(), pdf);
    ScriptScreenReleaseFailure(true);
  }
  EXPECT_EQ(Today(), QDate::currentDate());
  EXPECT_TRUE(PrintoutPdfFile().isEmpty());
  {
    ScreenDrawing drawing(QRect(0, 0, 10, 10), QColor(192, 192, 192));
    EXPECT_TRUE(drawing.release());
  }
  // The real box and the real print setup dialog show now: close each as it comes.
  QStringList shown;
  QObject context;
  auto closeNextModal = [&] {
    QTimer::singleShot(0, &context, [&] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        shown << QString::fromLatin1(w->metaObject()->className());
        w->close();
      }
    });
  };
  closeNextModal();
  MsgBox(nullptr, QStringLiteral("Real"));
  closeNextModal();
  ShowPrintSetup(nullptr);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("QMessageBox"), QStringLiteral("QPrintDialog")}));
}

}  // namespace
}  // namespace stw
