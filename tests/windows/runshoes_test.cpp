// A shoe for each run: Save Entry in the entry window gives a new run the
// default shoe, the edit window shows and changes a run's shoe, and a save
// that takes a shoe past its limit says so on the main window's status line.

#include "entry/addrunwindow.h"
#include "entry/editrunwindow.h"
#include "main/mainwindow.h"
#include "store/storefile.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace stw::test {
namespace {

// 3.1 + 5 + 4 = 12.1 miles.
const char kLog[] =
    "1,\"January \",15,1995,35,20,5,0,\"\",\"T\"\r\n"
    "2,\"February \",3,1995,20,5.5,3,1,\"hills\",\"R\"\r\n"
    "3,\"March \",1,1995,30,0,4,0,\"\",\"T\"\r\n";

class RunShoesTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    startWithRunLog(kLog);
    ASSERT_TRUE(OpenProgramStore(program_->store).open);
    road_ = *program_->store.addShoe({0, "Pegasus 40", "", "", 15, false, true, ""});
    trail_ = *program_->store.addShoe({0, "Trail", "", "", 400, false, false, ""});
    old_ = *program_->store.addShoe({0, "Old", "", "", 400, true, false, ""});
    const auto& runs = program_->runs.runs();
    ASSERT_TRUE(program_->store.setShoes({{RunKeyOf(runs[0]), road_}, {RunKeyOf(runs[1]), road_}}));
  }
  std::int64_t shoeOfSlot(int slot) {
    return program_->store.shoeOf(RunKeyOf(program_->runs.run(slot))).value_or(0);
  }
  QString status() { return forms_->mainWindow().statusPanel->text(); }
  EditRunWindow& openEdit(int slot) {
    selectRun(slot);
    QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand7"), Qt::LeftButton);
    EditRunWindow& edit = forms_->editRunWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&edit));
    return edit;
  }

  std::int64_t road_ = 0, trail_ = 0, old_ = 0;
};

TEST_F(RunShoesTest, ANewRunGetsTheDefaultShoeAndTheSaveThatPassesItsLimitSaysSo) {
  // 8.1 miles on the Pegasus, limit 15: a 4-mile run is 12.1, within it; a 3-mile run then 15.1, past.
  const struct {
    const char* miles;
    QString status;
  } saves[] = {{"4", QString()}, {"3", QStringLiteral(" Pegasus 40 has 15.1 miles: past its 15")}};
  int slot = 4;
  for (const auto& save : saves) {
    SCOPED_TRACE(save.miles);
    forms_->mainWindow().showStatus(QString());
    QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand2"), Qt::LeftButton);
    AddRunWindow& add = forms_->addRunWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&add));
    const std::pair<const char*, const char*> boxes[] = {
        {"Text2", "March "}, {"Text3", "9"}, {"Text4", "1995"}, {"Text7", save.miles}, {"Text5", "30"}};
    for (const auto& [name, text] : boxes) {
      find<QLineEdit>(&add, name)->clear();
      QTest::keyClicks(find<QLineEdit>(&add, name), QString::fromLatin1(text));
    }
    find<QLineEdit>(&add, "Text1")->clear();
    QTest::keyClicks(find<QLineEdit>(&add, "Text1"), QString::number(slot));
    QTest::mouseClick(find<QPushButton>(&add, "Command1"), Qt::LeftButton);
    ASSERT_EQ(program_->runs.runCount(), slot);
    EXPECT_EQ(shoeOfSlot(slot), road_);
    EXPECT_EQ(status(), save.status);
    ++slot;
  }
  // Without a default, a new run has no shoe.
  ASSERT_TRUE(program_->store.retireShoe(road_));
  QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand2"), Qt::LeftButton);
  AddRunWindow& add = forms_->addRunWindow();
  QTest::keyClicks(find<QLineEdit>(&add, "Text1"), QStringLiteral("x"));
  QTest::mouseClick(find<QPushButton>(&add, "Command1"), Qt::LeftButton);
  ASSERT_EQ(program_->runs.runCount(), 6);
  EXPECT_EQ(shoeOfSlot(program_->runs.runCount()), 0);
}

TEST_F(RunShoesTest, TheEditWindowShowsAndChangesTheRunsShoeByKeyboard) {
  EditRunWindow& edit = openEdit(1);
  for (QWidget* control : edit.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(edit.rect().contains(control->geometry())) << control->objectName().toStdString();
  // Qt's combo box on Linux reads its value as its name and its caption through the label relation.
  EXPECT_EQ(edit.shoeBox->accessibleName(), QStringLiteral("Shoe"));
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(edit.shoeBox);
  EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("Pegasus 40"));
  const auto labels = box->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].first->text(QAccessible::Name), QStringLiteral("Shoe:"));
  // A retired shoe is not offered to a run it is not on.
  QStringList offered;
  for (int i = 0; i < edit.shoeBox->count(); ++i) offered << edit.shoeBox->itemText(i);
  EXPECT_EQ(offered, (QStringList{QStringLiteral("(none)"), QStringLiteral("Pegasus 40"), QStringLiteral("Trail")}));

  // Alt+H, then Down: Trail; the comment changed too, so the run's key moves as it is saved.
  QTest::keyClick(&edit, Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), edit.shoeBox);
  QTest::keyClick(edit.shoeBox, Qt::Key_Down);
  find<QLineEdit>(&edit, "Text1")->setText(QStringLiteral("windy"));
  QTest::keyClick(&edit, Qt::Key_S, Qt::AltModifier);
  ASSERT_FALSE(edit.isVisible());
  EXPECT_EQ(program_->runs.run(1).comment, "windy");
  EXPECT_EQ(shoeOfSlot(1), trail_);
  EXPECT_EQ(shoeOfSlot(2), road_);

  // "(none)" takes the shoe away; a run on a retired shoe is offered that shoe.
  openEdit(2);
  QTest::keyClick(&edit, Qt::Key_H, Qt::AltModifier);
  QTest::keyClick(edit.shoeBox, Qt::Key_Home);
  QTest::keyClick(&edit, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(shoeOfSlot(2), 0);
  ASSERT_TRUE(program_->store.setShoes({{RunKeyOf(program_->runs.run(3)), old_}}));
  openEdit(3);
  EXPECT_EQ(edit.shoeBox->currentText(), QStringLiteral("Old (retired)"));
  QTest::keyClick(&edit, Qt::Key_Escape);
  EXPECT_EQ(shoeOfSlot(3), old_) << "Cancel changes nothing";
}

TEST_F(RunShoesTest, AnEditThatTakesItsShoePastTheLimitSaysSoOnce) {
  // Pegasus 40 has runs 1 and 2, 8.1 miles of its 15. Run 3's 4 miles put on it: 12.1, within.
  EditRunWindow& edit = openEdit(3);
  QTest::keyClick(&edit, Qt::Key_H, Qt::AltModifier);
  QTest::keyClick(edit.shoeBox, Qt::Key_Down);
  ASSERT_EQ(edit.shoeBox->currentText(), QStringLiteral("Pegasus 40"));
  QTest::keyClick(&edit, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(shoeOfSlot(3), road_);
  EXPECT_FALSE(status().contains(QStringLiteral("past"))) << status().toStdString();
  // The same run made 8 miles: 16.1, past it; the miles before count the run as it was.
  openEdit(3);
  find<QLineEdit>(&edit, "Text7")->setText(QStringLiteral("8"));
  QTest::keyClick(&edit, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(shoeOfSlot(3), road_) << "the edit took the shoe along";
  EXPECT_EQ(status(), QStringLiteral(" Pegasus 40 has 16.1 miles: past its 15"));
  // Already past, a further edit says nothing new.
  forms_->mainWindow().showStatus(QString());
  openEdit(3);
  find<QLineEdit>(&edit, "Text7")->setText(QStringLiteral("9"));
  QTest::keyClick(&edit, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(status(), QString());
}

}  // namespace
}  // namespace stw::test
