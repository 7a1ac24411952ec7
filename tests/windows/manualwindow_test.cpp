// The program's own manual window, on the manual as it ships: its headings and
// table of keys, the find box under the keyboard, what a screen reader reads,
// and the manual printed to a PDF file read back with pdftotext.

#include "main/manualwindow.h"
#include "platform/printer.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>

namespace stw::test {
namespace {

// Each test gets its own ManualWindow, built from the RTF file in the source tree through
// ReadManualRtf and driven with key presses. SetUp also hands the window a reason sentence, which
// the screen reader test later finds in the status label. The tests that use shortcuts or check
// the focus call showActive() first; the read-only test works on the window unshown. The path
// given to PrintToPdfFile is kept outside the window, so TearDown passes an empty one before the
// next test.
ManualText ShippedManual() {
  QFile file(QStringLiteral(STW_SOURCE_DIR "/data/STW.WRI"));
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
  // function that returns one. If the file cannot be opened, the parser gets an empty string and
  // the tests' own checks fail.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "data/STW.WRI";
  return ReadManualRtf(file.readAll().toStdString());
}

class ManualWindowTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // No parent is given, so no other widget deletes the window; TearDown does.
    window_ = new ManualWindow(ShippedManual(), nullptr);
    window_->setReason(QStringLiteral("No program on this desktop opens text/rtf documents."));
  }
  void TearDown() override {
    // If the window has already been deleted, the QPointer is null and deleting null does nothing.
    delete window_.data();
    PrintToPdfFile({});
    ProgramFixture::TearDown();
  }
  void showActive() {
    window_->show();
    window_->activateWindow();
    // A failed ASSERT here leaves only this helper: the test is marked failed, but the calling
    // test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  }
  // Texts of the blocks at one heading level, in document order, so first() is the topmost
  // heading. Ordinary paragraphs have level 0 and are passed over.
  QStringList headings(int level) const {
    QStringList found;
    for (QTextBlock block = window_->text->document()->begin(); block.isValid(); block = block.next())
      if (block.blockFormat().headingLevel() == level) found << block.text();
    return found;
  }

  // A QPointer turns null by itself when the window is deleted, which Escape may bring about in
  // the middle of a test.
  QPointer<ManualWindow> window_;
};

TEST_F(ManualWindowTest, ShowsTheManualsHeadingsAndTableOfKeysReadOnly) {
  EXPECT_TRUE(window_->text->isReadOnly());
  const QStringList sections = headings(1);
  ASSERT_FALSE(sections.isEmpty());
  EXPECT_EQ(sections.first(), QStringLiteral("Stridewise User Manual"));
  EXPECT_TRUE(sections.contains(QStringLiteral("1. Getting started")));
  EXPECT_TRUE(sections.contains(QStringLiteral("14. Importing runs from a watch and exporting to a spreadsheet")));
  EXPECT_TRUE(headings(2).contains(QStringLiteral("Contents")));

  // The table of keys: a header row and a row a key.
  QTextTable* keys = nullptr;
  // Only frames directly under the root are looked at, and the table is known by its three
  // columns. Should a second such table come later in the manual, that one would be taken.
  for (QTextFrame* frame : window_->text->document()->rootFrame()->childFrames())
    if (auto* table = qobject_cast<QTextTable*>(frame); table && table->columns() == 3) keys = table;
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("Key"));
  bool add = false;
  // Row 0 holds the captions. Both cells must match in the same row, so an Alt+A listed for
  // another window does not count.
  for (int row = 1; row < keys->rows(); ++row)
    add = add || (keys->cellAt(row, 0).firstCursorPosition().block().text() == u"Main window" &&
                  keys->cellAt(row, 1).firstCursorPosition().block().text() == u"Alt+A");
  EXPECT_TRUE(add);

  // Letters that the manual has no use for, so finding them afterwards could only mean that the
  // typing got in.
  QTest::keyClicks(window_->text, QStringLiteral("qqzx"));
  EXPECT_FALSE(window_->text->toPlainText().contains(QStringLiteral("qqzx")));
}

TEST_F(ManualWindowTest, FindsByKeyboardAndSaysWhatIsNotThere) {
  showActive();
  QTest::keyClick(window_, Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(QApplication::focusWidget(), window_->findBox);
  // Alt+S, which the manual names twice.
  QTest::keyClicks(window_->findBox, QStringLiteral("Alt+S"));
  QTest::keyClick(window_->findBox, Qt::Key_Return);
  // The cursor's position in the text is kept to tell the two places apart, since the selected
  // text is the same at both.
  const int first = window_->text->textCursor().position();
  EXPECT_EQ(window_->text->textCursor().selectedText(), QStringLiteral("Alt+S"));
  // F3 goes on to the next place, and after the last to the top again.
  QTest::keyClick(window_, Qt::Key_F3);
  EXPECT_EQ(window_->text->textCursor().selectedText(), QStringLiteral("Alt+S"));
  EXPECT_GT(window_->text->textCursor().position(), first);
  // This press wraps only because there are exactly two places. A third Alt+S in the manual would
  // be selected here instead, and the checks below would fail.
  QTest::keyClick(window_, Qt::Key_F3);
  EXPECT_EQ(window_->text->textCursor().position(), first);
  EXPECT_EQ(window_->status->text(), QStringLiteral("\u201CAlt+S\u201D: found again from the top."));

  // Typed keys are added to what the box holds, so the old search has to go first.
  window_->findBox->clear();
  QTest::keyClicks(window_->findBox, QStringLiteral("marathon on the moon"));
  QTest::keyClick(window_->findBox, Qt::Key_Return);
  EXPECT_EQ(window_->status->text(), QStringLiteral("\u201Cmarathon on the moon\u201D is not in the manual."));

  // Tab leaves the find box for its button, then Print, Close and the text.
  window_->findBox->setFocus();
  const QWidget* order[] = {window_->findButton, window_->printButton, window_->closeButton, window_->text};
  for (const QWidget* next : order) {
    // The key goes to whichever control has the focus, so each step starts where the last one
    // ended, and one wrong stop also upsets those after it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  QTest::keyClick(window_, Qt::Key_Escape);
  // Closing may delete the window or only hide it; either passes. The null check comes first so
  // that a deleted window is not asked whether it is visible.
  EXPECT_TRUE(window_.isNull() || !window_->isVisible());
}

TEST_F(ManualWindowTest, AScreenReaderReadsTheManualAndWhyItIsShownHere) {
  showActive();
  QAccessibleInterface* text = QAccessible::queryAccessibleInterface(window_->text);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("Manual"));
  ASSERT_NE(text->textInterface(), nullptr);
  const QString read = text->textInterface()->text(0, text->textInterface()->characterCount());
  for (const char* part : {"Stridewise User Manual", "1. Getting started", "Alt+A"})
    EXPECT_TRUE(read.contains(QString::fromUtf8(part))) << part;
  QAccessibleInterface* status = QAccessible::queryAccessibleInterface(window_->status);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(QAccessible::Name), QStringLiteral("Status"));
  // When the label gives no accessible value, its own text is compared instead. The first sentence
  // is the reason set in SetUp; the window adds the second.
  EXPECT_EQ(status->text(QAccessible::Value).isEmpty() ? window_->status->text() : status->text(QAccessible::Value),
            QStringLiteral("No program on this desktop opens text/rtf documents. The manual is shown here instead."));
  QAccessibleInterface* find = QAccessible::queryAccessibleInterface(window_->findBox);
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->text(QAccessible::Name), QStringLiteral("Find"));
}

TEST_F(ManualWindowTest, PrintsTheWholeManualWithItsHeadingsAndKeys) {
  const QString pdf = dir_.filePath(QStringLiteral("manual.pdf"));
  // Set before Ctrl+P is pressed, so that the printing goes to this file.
  PrintToPdfFile(pdf);
  showActive();
  QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(dialogs_.shown.empty());
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  // False when pdftotext cannot be started or takes longer than 30 seconds.
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  // simplified() turns each run of blanks and line ends into one blank, so a heading broken over
  // two lines still matches, and the captions of the table read as "Window Key What it does".
  const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
  for (const char* part : {"Stridewise User Manual", "1. Getting started", "14. Importing runs from a watch",
                           "Window Key What it does", "Alt+A"})
    EXPECT_TRUE(printed.contains(QString::fromUtf8(part))) << part;
}

}  // namespace
}  // namespace stw::test
