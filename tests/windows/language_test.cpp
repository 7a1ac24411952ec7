// The program on a German and on a Turkish desktop, driven from the keyboard:
// ctest runs this program once under each locale (STW_TEST_LOCALE), which the
// application object takes from the environment as it would from a desktop.
// Typed and stored fractions keep their decimals and typed month names in
// capitals are months, whatever the C library was told.

#include "entry/addrunwindow.h"
#include "entry/editrunwindow.h"
#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "health/healthwindow.h"
#include "main/mainwindow.h"
#include "support/desktop.h"
#include "support/fixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <thread>

namespace stw::test {
namespace {

const std::string kThreeRuns =
    "1,\"March \",5,1995,30,0,4,0,\"\",\"T\"\r\n"
    "2,\"March \",19,1995,20,20.5,3,2.5,\"hills\",\"R\"\r\n"
    "3,\"April \",20,1995,41,15.5,6,2,\"\",\"T\"\r\n";

class LanguageTest : public ProgramFixture {
 protected:
  // A key pressed wherever the focus is, as on a keyboard.
  static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
  }
  static void typeHere(const char* text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QString::fromLatin1(text));
  }
  static QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
  }
  QStringList mainLines() const {
    return runLines();
  }
};

TEST_F(LanguageTest, TheDesktopsNumbersHoldUntilTheProgramResetsThem) {
  const QByteArray desktop = qgetenv("STW_TEST_LOCALE");
  ASSERT_FALSE(desktop.isEmpty()) << "ctest runs this program with STW_TEST_LOCALE set";
  // Without the reset, the C library would have read "20.5" as 20 here.
  EXPECT_EQ(DesktopAtStart().numericLocale, desktop.toStdString())
      << desktop.toStdString() << " is not installed; scripts/install-deps.sh generates it";
  EXPECT_EQ(DesktopAtStart().read20point5, 20.0);
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_EQ(std::strtod("20.5", nullptr), 20.5);
  // Typed text keeps the desktop's letters.
  EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), desktop.toStdString());
}

TEST_F(LanguageTest, EditingOnlyTheCommentKeepsTheFractions) {
  startWithRunLog(kThreeRuns);
  selectRun(2);
  QTest::mouseClick(forms_->mainWindow().editButton, Qt::LeftButton);  // Edit
  EditRunWindow& edit = forms_->editRunWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
  ASSERT_EQ(focusName(), QStringLiteral("Text2"));
  EXPECT_EQ(edit.secondsBox->text(), QStringLiteral(" 20.5"));
  EXPECT_EQ(edit.tenthsBox->text(), QStringLiteral(" 2.5"));

  // Tab to the seconds box, Enter on to the comment, which is typed over.
  for (int i = 0; i < 6; ++i) press(Qt::Key_Tab);
  ASSERT_EQ(focusName(), QStringLiteral("Text6"));
  press(Qt::Key_Return);
  ASSERT_EQ(focusName(), QStringLiteral("Text1"));
  press(Qt::Key_End);
  typeHere(", wind");
  press(Qt::Key_Return);
  ASSERT_EQ(focusName(), QStringLiteral("Command1"));
  press(Qt::Key_Space);  // &Save Entry

  EXPECT_FALSE(edit.isVisible());
  std::string expected = kThreeRuns;
  expected.replace(expected.find("\"hills\""), 7, "\"hills, wind\"");
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), expected);
}

// A month's full name, typed in any case, is stored as the month list has it,
// and a decimal comma reads as a decimal point, so both spellings save the same run.
TEST_F(LanguageTest, ANewRunKeepsItsFractionsAndATypedMonthInCapitalsSorts) {
  const struct {
    const char* name;
    const char* month;
    const char* tenths;
    const char* seconds;
  } cases[] = {{"decimal points", "APRIL", "2.5", "20.5"}, {"decimal commas", " april", "2,5", "20,5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeProgramAgain();
    startWithRunLog(kThreeRuns);
    QTest::mouseClick(forms_->mainWindow().addButton, Qt::LeftButton);  // Add
    AddRunWindow& add = forms_->addRunWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&add));
    // Month, day, year, miles, tenths, minutes, seconds and comment, each closed by Enter.
    const struct {
      const char* box;
      const char* typed;
    } chain[] = {{"Text2", c.month},  {"Text3", "9"},  {"Text4", "1995"},     {"Text7", "3"},
                 {"Text8", c.tenths}, {"Text5", "19"}, {"Text6", c.seconds}, {"Text1", "track"}};
    for (const auto& step : chain) {
      ASSERT_EQ(focusName(), QString::fromLatin1(step.box));
      typeHere(step.typed);
      press(Qt::Key_Return);
    }
    ASSERT_EQ(focusName(), QStringLiteral("Command1"));
    press(Qt::Key_Space);  // Save Entry

    EXPECT_FALSE(add.isVisible());
    // April 9 goes before April 20, and is the same month.
    EXPECT_EQ(mainLines(), QStringList({QStringLiteral(" 1,March , 5, 1995,T"), QStringLiteral(" 2,March , 19, 1995,R"),
                                        QStringLiteral(" 3,April , 9, 1995,T"), QStringLiteral(" 4,April , 20, 1995,T")}));
    const std::string file = readFile(QStringLiteral("Rezured.dat"));
    EXPECT_NE(file.find("3,\"April \",9,1995,19,20.5,3,2.5,\"track\",\"T\"\r\n"), std::string::npos) << file;
  }
}

TEST_F(LanguageTest, APulseCountKeepsItsDecimals) {
  for (const char* typed : {"7.3", "7,3"}) {
    SCOPED_TRACE(typed);
    makeProgramAgain();
    QFile::remove(QStringLiteral("Health.dat"));
    startProgram();
    QTest::mouseClick(forms_->mainWindow().healthButton, Qt::LeftButton);  // Health
    HealthWindow& h = forms_->healthWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
    QListWidget* month = h.monthList;
    QListWidgetItem* march = month->item(2);
    QTest::mouseClick(month->viewport(), Qt::LeftButton, {}, month->visualItemRect(march).center());
    QTest::mouseClick(h.checkPulseButton, Qt::LeftButton);  // Check Your Pulse Now
    QTest::mouseClick(h.startButton, Qt::LeftButton);  // START
    ASSERT_TRUE(QMetaObject::invokeMethod(h.pulseTimer, "timeout"));  // the tick, not waited for
    ASSERT_EQ(focusName(), QStringLiteral("Text1"));
    typeHere(typed);
    press(Qt::Key_Return);
    EXPECT_EQ(h.pulsePanel->text(), QStringLiteral(" 43.8"));
    QTest::mouseClick(h.saveButton, Qt::LeftButton);  // Save
    EXPECT_EQ(readFile(QStringLiteral("Health.dat")), "\"March \",0,0,0,44\r\n");
  }
}

// Both desktops write a decimal comma, so Export offers the semicolon form
// first, and its file imports back to the same runs.
TEST_F(LanguageTest, ExportOffersSemicolonsAndDecimalCommasAndImportsThemBack) {
  startWithRunLog(kThreeRuns);
  const QString path = dir_.filePath(QStringLiteral("export.csv"));
  dialogs_.saveFiles.push_back(path);
  forms_->mainWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&forms_->mainWindow()));
  QTest::keyClick(&forms_->mainWindow(), Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_E);
  ASSERT_EQ(dialogs_.fileDialogs.size(), 1u);
  EXPECT_EQ(dialogs_.fileDialogs[0].chosenFilter, QStringLiteral("CSV files, semicolons and decimal commas (*.csv)"));
  EXPECT_TRUE(dialogs_.fileDialogs[0].filter.startsWith(
      QStringLiteral("CSV files (*.csv);;CSV files, semicolons and decimal commas (*.csv)")));
  const std::string csv = readFile(QStringLiteral("export.csv"));
  EXPECT_NE(csv.find("\r\n2;1995-03-19;20;20,5;3;2,5;3,25;5,23;0:20:21;0:06:16;hills;Race;\"March \";19;1995;\r\n"),
            std::string::npos)
      << csv;

  makeProgramAgain();
  startWithRunLog("");
  dialogs_.openFiles.push_back({path});
  forms_->mainWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&forms_->mainWindow()));
  QTest::keyClick(&forms_->mainWindow(), Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_I);
  QTimer* timer = forms_->importer().importTimer;
  // The worker needs the time to read the file: ticks alone could all come before it has.
  for (int tick = 0; timer->isActive() && tick < 10000; ++tick) {
    QMetaObject::invokeMethod(timer, "timeout");
    if (timer->isActive()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ImportPreview* preview = forms_->importer().preview();
  ASSERT_NE(preview, nullptr);
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kThreeRuns);
}

}  // namespace
}  // namespace stw::test
