// The Shoes window: opened from the main window by its key, a shoe made and
// changed with the keyboard alone, every field named for a screen reader, the
// totals read as a table and a shoe past its limit marked in words.

#include "graphs/graphwindow.h"
#include "main/mainwindow.h"
#include "platform/chart.h"
#include "platform/clock.h"
#include "stats/shoeswindow.h"
#include "store/storefile.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace stw::test {
namespace {

// Today is 10 March 1995: runs 2 and 3 are in the last 30 days, run 1 is not.
const char kLog[] =
    "1,\"January \",7,1995,21,0,3,1,\"\",\"T\"\r\n"
    "2,\"February \",25,1995,11,0,2,0,\"\",\"T\"\r\n"
    "3,\"March \",5,1995,70,30,8,4,\"\",\"T\"\r\n";

// Reads the table as a screen reader would, asking the accessibility interface for the cells'
// names and not the widget for its items. A row comes back as one string, its cells joined by
// bars, so a single comparison covers the number of cells, their order and their wording. The
// widget must offer an accessible table interface, since the pointer is used as it comes.
QStringList AccessibleRows(QWidget* table) {
  QStringList rows;
  QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(table)->tableInterface();
  for (int r = 0; r < cells->rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < cells->columnCount(); ++c) row << cells->cellAt(r, c)->text(QAccessible::Name);
    rows << row.join(QLatin1Char('|'));
  }
  return rows;
}

class ShoesWindowTest : public ProgramFixture {
 protected:
  // Sends Ctrl+H to the main window and returns once the Shoes window is active. The main window
  // is hidden while Shoes is open, so a test closes Shoes before it calls this again. The waits
  // use EXPECT because the ASSERT macros return without a value, which does not compile in a
  // function that returns a reference.
  ShoesWindow& openByKey() {
    MainWindow& list = forms_->mainWindow();
    list.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
    QTest::keyClick(&list, Qt::Key_H, Qt::ControlModifier);
    ShoesWindow& w = forms_->shoesWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
  }
  // Alt+letter, then the text typed over whatever the box held.
  static void typeInto(QWidget* w, Qt::Key letter, const QString& text) {
    QTest::keyClick(w, letter, Qt::AltModifier);
    // The box is whatever holds the focus after the Alt key, so a letter that led to the wrong
    // field would put the text there and fail the later checks. An empty text just leaves the box
    // cleared.
    QWidget* box = QApplication::focusWidget();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }
};

TEST_F(ShoesWindowTest, OpensByItsKeyAndEveryFieldIsNamedAndInside) {
  startWithRunLog(kLog);
  ShoesWindow& w = openByKey();
  EXPECT_FALSE(forms_->mainWindow().isVisible());
  EXPECT_EQ(w.objectName(), QStringLiteral("Shoes"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Stridewise - Shoes"));
  EXPECT_EQ(forms_->mainWindow().shoesAction->text(), QStringLiteral("S&hoes\u2026"));
  // A child's geometry is in its parent's coordinates, so it can be compared with the window's own
  // rectangle for direct children only.
  for (QWidget* control : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(w.rect().contains(control->geometry())) << control->objectName().toStdString();
  const std::pair<QWidget*, const char*> named[] = {
      {w.shoesTable, "Shoes"},          {w.nameBox, "Name"},
      {w.modelBox, "Brand and model"},  {w.firstWornBox, "First worn, year-month-day"},
      {w.retireBox, "Retirement distance in miles"}, {w.retiredCheck, "Retired"},
      {w.defaultCheck, "Default for new runs"},      {w.noteBox, "Note"},
      {w.saveButton, "Save Shoe"},      {w.newButton, "New Shoe"},
  };
  for (const auto& [control, name] : named)
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), QString::fromLatin1(name));
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
}

// The steps build on one another: the shoe is made, given runs, taken past its limit, retired and
// then joined by a second. The later calls of openByKey drop the reference they return and the
// test goes on with w, so the forms must hand out the same window each time.
TEST_F(ShoesWindowTest, AShoeMadeAndChangedByKeyboardShowsItsMilesAndItsLimit) {
  startWithRunLog(kLog);
  ShoesWindow& w = openByKey();
  EXPECT_FALSE(fileExists(StoreFileName())) << "opening the window makes no store";
  typeInto(&w, Qt::Key_N, QStringLiteral("Pegasus 40"));
  typeInto(&w, Qt::Key_B, QStringLiteral("Nike Pegasus 40"));
  typeInto(&w, Qt::Key_F, QStringLiteral("1995-01-02"));
  typeInto(&w, Qt::Key_A, QStringLiteral("13"));
  typeInto(&w, Qt::Key_O, QStringLiteral("road, wide"));
  EXPECT_TRUE(w.defaultCheck->isChecked()) << "the first shoe is offered as the default";
  QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
  ASSERT_TRUE(program_->store.isOpen()) << "the first shoe made makes the store";
  ASSERT_EQ(program_->store.shoes().size(), 1u);
  const Shoe made = program_->store.shoes()[0];
  // The id is given by the store, so it is taken from the saved shoe and the comparison tests the
  // other fields.
  EXPECT_EQ(made, (Shoe{made.id, "Pegasus 40", "Nike Pegasus 40", "1995-01-02", 13, false, true, "road, wide"}));

  // Runs 1 (3.1 miles, 21:00) and 3 (8.4 miles, 1:10:30) on it: 11.5 miles, 8.4 of them in the
  // last 30 days, 1.5 short of its 13; then run 2 (2 miles, 11:00) takes it 0.5 past.
  const auto& runs = program_->runs.runs();
  ASSERT_TRUE(program_->store.setShoes({{RunKeyOf(runs[0]), made.id}, {RunKeyOf(runs[2]), made.id}}));
  // The runs were put on the shoe directly in the store, so the window is closed and opened again
  // to show the new totals.
  QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
  openByKey();
  EXPECT_EQ(AccessibleRows(w.shoesTable),
            QStringList{QStringLiteral("Pegasus 40|Nike Pegasus 40|1995-01-02|2|11.5|1:31:30|8.4|1.5|default")});
  // Naming just run 2 leaves runs 1 and 3 on the shoe: the row below counts 3 runs, and 11.5 + 2
  // gives 13.5 miles.
  ASSERT_TRUE(program_->store.setShoes({{RunKeyOf(runs[1]), made.id}}));
  QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
  openByKey();
  EXPECT_EQ(AccessibleRows(w.shoesTable),
            QStringList{QStringLiteral("Pegasus 40|Nike Pegasus 40|1995-01-02|3|13.5|1:42:30|10.4|0.5 past|past its "
                                       "limit, default")});
  EXPECT_TRUE(w.shoesTable->item(0, 0)->font().bold());
  // Opened again on a later day, with nothing else changed: its last 30 days hold none of the runs.
  FixToday(QDate(1995, 4, 4));
  QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
  openByKey();
  // Field 6, counted from 0, holds the miles of the last 30 days. Run 3, on 5 March, is exactly 30
  // days before 4 April and no longer counts, so the span runs from 6 March to 4 April with today
  // included.
  EXPECT_EQ(AccessibleRows(w.shoesTable).value(0).section(QLatin1Char('|'), 6, 6), QStringLiteral("0"));
  // The date goes back because the row checked after retiring again expects 10.4 miles in the last
  // 30 days.
  FixToday(QDate(1995, 3, 10));
  QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
  openByKey();

  // Picked in the table by keyboard, the shoe fills the fields; retired, it is no longer the default.
  QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.shoesTable);
  QTest::keyClick(w.shoesTable, Qt::Key_Down);
  EXPECT_EQ(w.nameBox->text(), QStringLiteral("Pegasus 40"));
  EXPECT_EQ(w.shownShoe(), made.id);
  typeInto(&w, Qt::Key_A, QStringLiteral("500"));
  // Tab must lead from the retirement distance straight to the Retired box, so the tab order is
  // tested here too.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.retiredCheck);
  QTest::keyClick(w.retiredCheck, Qt::Key_Space);
  EXPECT_TRUE(w.retiredCheck->isChecked());
  // With the shoe's id still shown, saving changes that shoe and adds none. The default box was
  // not touched, so it is the retiring that takes the default away.
  QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
  EXPECT_EQ(program_->store.shoes().size(), 1u);
  EXPECT_TRUE(program_->store.shoes()[0].retired);
  EXPECT_FALSE(program_->store.defaultShoe());
  // The new limit of 500 less 13.5 miles leaves 486.5, so the words about the limit are gone as
  // well.
  EXPECT_EQ(AccessibleRows(w.shoesTable).value(0),
            QStringLiteral("Pegasus 40|Nike Pegasus 40|1995-01-02|3|13.5|1:42:30|10.4|486.5|retired"));

  // New Shoe empties the fields: a second shoe, not the first changed.
  QTest::keyClick(&w, Qt::Key_W, Qt::AltModifier);
  // An id of 0 means that no stored shoe is shown, and the next save therefore adds one.
  EXPECT_EQ(w.shownShoe(), 0);
  EXPECT_TRUE(w.nameBox->text().isEmpty());
  // No Alt key is sent first: New Shoe itself must leave the focus in the name box.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Trail"));
  QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
  ASSERT_EQ(program_->store.shoes().size(), 2u);
  EXPECT_EQ(program_->store.shoes()[1].name, "Trail");
  // No distance was typed for this shoe, so 400 is what an emptied form offers; the 500 of the
  // first shoe must not carry over.
  EXPECT_EQ(program_->store.shoes()[1].retireMiles, 400);
}

// The first case also has an empty date, but that is not what is refused: the keyboard test saves
// Trail without one. The second has the right shape but names a day that February lacks, and the
// third is a date in another order.
TEST_F(ShoesWindowTest, ANamelessShoeOrABadDateIsRefusedWithAMessage) {
  startWithRunLog(kLog);
  ShoesWindow& w = openByKey();
  struct Case {
    const char* name;
    const char* date;
    const char* message;
  } cases[] = {
      {"", "", "Give the shoe a name."},
      {"Pegasus", "1995-02-30", "The date first worn is a year, a month and a day, as 2024-05-01."},
      {"Pegasus", "3/1/1995", "The date first worn is a year, a month and a day, as 2024-05-01."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    // The list of shown messages is emptied for each case, so the count of 1 below belongs to this
    // save alone.
    dialogs_.shown.clear();
    dialogs_.answers.push_back(1);
    typeInto(&w, Qt::Key_N, QString::fromLatin1(c.name));
    typeInto(&w, Qt::Key_F, QString::fromLatin1(c.date));
    QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text, QString::fromLatin1(c.message));
  }
  EXPECT_TRUE(program_->store.shoes().empty());
}

TEST_F(ShoesWindowTest, TheGraphWindowDrawsEachShoesMilesByMonthFromItsOptionsMenu) {
  startWithRunLog(kLog);
  QTest::mouseClick(forms_->mainWindow().graphsButton, Qt::LeftButton);
  GraphWindow* graph = forms_->graphWindow();
  ASSERT_NE(graph, nullptr);
  // No store yet, so no shoes: the graph says why it cannot be drawn.
  dialogs_.answers.push_back(1);
  QTest::keyClick(graph, Qt::Key_O, Qt::AltModifier);
  QTest::keyClick(graph->optionsMenu, Qt::Key_H);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].title, QStringLiteral("Shoe Miles by Month"));

  // Opening the store here creates it, and the shoes and their runs go in directly, without the
  // Shoes window.
  ASSERT_TRUE(OpenProgramStore(program_->store).open);
  const auto road = program_->store.addShoe({0, "Road", "", "", 400, false, true, ""});
  const auto trail = program_->store.addShoe({0, "Trail", "", "", 400, false, false, ""});
  const auto& runs = program_->runs.runs();
  ASSERT_TRUE(program_->store.setShoes(
      {{RunKeyOf(runs[0]), *road}, {RunKeyOf(runs[1]), *trail}, {RunKeyOf(runs[2]), *road}}));
  QTest::keyClick(graph, Qt::Key_O, Qt::AltModifier);
  QTest::keyClick(graph->optionsMenu, Qt::Key_H);
  // The list was not cleared, so a count still at 1 means that the second choice of the menu item
  // drew the graph without a message.
  EXPECT_EQ(dialogs_.shown.size(), 1u);
  Chart* chart = graph->chart;
  EXPECT_EQ(chart->drawnTitle(), QStringLiteral("Shoe Miles by Month"));
  // January to March 1995: Road 3.1, 0, 8.4; Trail 0, 2, 0.
  ASSERT_EQ(chart->drawnLines().size(), 2u);
  EXPECT_EQ(chart->drawnLines()[0].legend, QStringLiteral("Road"));
  EXPECT_EQ(chart->drawnLines()[1].legend, QStringLiteral("Trail"));
  const std::vector<std::vector<double>> expected = {{3.1, 0, 8.4}, {0, 2, 0}};
  // A month without runs must still have its value of 0, so both lines carry 3 values. The size is
  // asserted before the values are indexed, and the small tolerance allows for miles and tenths
  // added as doubles.
  for (std::size_t k = 0; k < expected.size(); ++k) {
    ASSERT_EQ(chart->drawnLines()[k].values.size(), 3u);
    for (std::size_t m = 0; m < 3; ++m) EXPECT_NEAR(chart->drawnLines()[k].values[m], expected[k][m], 1e-6);
  }
}

}  // namespace
}  // namespace stw::test
