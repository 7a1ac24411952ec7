// Shoes through the import: the preview's Shoe column, with the default shoe
// for new runs, changed for one run or for every checked run by keyboard; the
// runs imported get their shoes; and an export read back by the import into an
// empty folder gives the same shoes and the same run on each.

#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "main/mainwindow.h"
#include "store/storefile.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <map>
#include <thread>

namespace stw::test {
namespace {

// The three runs carry a comma inside a quoted comment, months with a trailing space and tenths
// written without a leading zero. The round-trip test compares the rewritten Rezured.dat with this
// text byte for byte, so it has to stay exactly as the program writes it, CRLF endings included.
const char kLog[] =
    "1,\"January \",15,1995,35,20,5,0,\"\",\"T\"\r\n"
    "2,\"February \",3,1995,20,5.5,3,1,\"hills, then flat\",\"R\"\r\n"
    "3,\"March \",1,1995,65,.3,6,.7,\"\",\"T\"\r\n";

// The export before the Shoe column, three runs the log does not have.
const char kShoelessCsv[] =
    "Run,Date,Minutes,Seconds,Miles,Tenths,Distance (mi),Distance (km),Time,Pace (min/mi),Comment,Kind\r\n"
    "1,1995-04-01,30,0,3,0,,,,,first,Training\r\n"
    "2,1995-04-02,30,0,3,0,,,,,second,Training\r\n"
    "3,1995-04-03,30,0,3,0,,,,,third,Training\r\n";

class ImportShoesTest : public ProgramFixture {
 protected:
  QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  // Queues the answer to the file dialog before the menu command asks for it, then fires the
  // import timer by hand until it stops. The 10000 ticks, with a sleep of 1 ms between them, keep
  // a stuck import from hanging the test. A missing preview is recorded as a failure and returned
  // as null, so callers assert on the result before they use it.
  ImportPreview* importFile(const QString& file) {
    dialogs_.openFiles.push_back({file});
    chooseFileItem(Qt::Key_I);
    QTimer* timer = forms_->importer().importTimer;
    for (int tick = 0; timer->isActive() && tick < 10000; ++tick) {
      QMetaObject::invokeMethod(timer, "timeout");
      if (timer->isActive()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ImportPreview* preview = forms_->importer().preview();
    EXPECT_NE(preview, nullptr);
    if (preview) {
      // Keyboard focus belongs to the active window, so the preview has to be active before a test
      // sends keys or checks the focus widget.
      QApplication::processEvents();
      EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
    }
    return preview;
  }
  static int shoeColumn(QTableWidget* table) {
    for (int c = 0; c < table->columnCount(); ++c)
      if (table->horizontalHeaderItem(c)->text() == QStringLiteral("Shoe")) return c;
    return -1;
  }
  // Needs a Shoe column and an item in each of its cells, as neither is checked here. A run on no
  // shoe gives an empty string, so the list keeps one entry for each row.
  static QStringList shoesShown(QTableWidget* table) {
    QStringList texts;
    const int c = shoeColumn(table);
    for (int r = 0; r < table->rowCount(); ++r) texts << table->item(r, c)->text();
    return texts;
  }
  // The shoe name of each run's comment, as the store holds them.
  std::map<std::string, std::string> shoesByComment() {
    // Runs on no shoe are left out of the result, and runs with equal comments would share one
    // entry, so the runs compared need distinct comments.
    std::map<std::int64_t, std::string> names;
    for (const Shoe& shoe : program_->store.shoes()) names[shoe.id] = shoe.name;
    std::map<std::string, std::string> byComment;
    for (const RunRecord& run : program_->runs.runs())
      if (auto shoe = program_->store.shoeOf(RunKeyOf(run))) byComment[run.comment] = names[*shoe];
    return byComment;
  }
};

TEST_F(ImportShoesTest, NewRunsGetTheDefaultAndTheKeyboardChangesOneOrEveryCheckedRun) {
  startWithRunLog(kLog);
  ASSERT_TRUE(OpenProgramStore(program_->store).open);
  // The sixth value retires a shoe and the seventh makes it the default: Road is the default,
  // Trail is plain and Old is retired.
  ASSERT_TRUE(program_->store.addShoe({0, "Road", "", "", 400, false, true, ""}));
  ASSERT_TRUE(program_->store.addShoe({0, "Trail", "", "", 400, false, false, ""}));
  ASSERT_TRUE(program_->store.addShoe({0, "Old", "", "", 400, true, false, ""}));
  writeFile(QStringLiteral("runs.csv"), kShoelessCsv);
  ImportPreview* preview = importFile(path("runs.csv"));
  ASSERT_NE(preview, nullptr);
  QTableWidget* table = preview->runsFound;
  ASSERT_GE(shoeColumn(table), 0);
  EXPECT_EQ(shoesShown(table), (QStringList{QStringLiteral("Road"), QStringLiteral("Road"), QStringLiteral("Road")}));
  EXPECT_EQ(preview->shoeChoice->accessibleName(), QStringLiteral("Shoe"));
  const auto labels = QAccessible::queryAccessibleInterface(preview->shoeChoice)->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].first->text(QAccessible::Name), QStringLiteral("Shoe:"));
  QStringList offered;
  for (int i = 0; i < preview->shoeChoice->count(); ++i) offered << preview->shoeChoice->itemText(i);
  EXPECT_EQ(offered, (QStringList{QStringLiteral("(none)"), QStringLiteral("Road"), QStringLiteral("Trail")}))
      << "a retired shoe is offered to no new run";

  // The third run unchecked; Trail for every checked run; then none for the second alone.
  ASSERT_EQ(QApplication::focusWidget(), table);
  // Two Downs take the current row from the first run to the third, and Space clears its check
  // mark.
  QTest::keyClick(table, Qt::Key_Down);
  QTest::keyClick(table, Qt::Key_Down);
  QTest::keyClick(table, Qt::Key_Space);
  QTest::keyClick(preview, Qt::Key_H, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), preview->shoeChoice);
  // End picks the last shoe offered, Trail, and Alt+A gives it to the checked runs, so the
  // unchecked third run stays on Road.
  QTest::keyClick(preview->shoeChoice, Qt::Key_End);
  QTest::keyClick(preview, Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(shoesShown(table), (QStringList{QStringLiteral("Trail"), QStringLiteral("Trail"), QStringLiteral("Road")}));
  QTest::keyClick(preview, Qt::Key_R, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), table);
  // The table kept its current row while the focus was away, so one Up goes from the third run to
  // the second. Home then picks (none), and Alt+T changes that run alone.
  QTest::keyClick(table, Qt::Key_Up);
  QTest::keyClick(preview, Qt::Key_H, Qt::AltModifier);
  QTest::keyClick(preview->shoeChoice, Qt::Key_Home);
  QTest::keyClick(preview, Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(shoesShown(table), (QStringList{QStringLiteral("Trail"), QString(), QStringLiteral("Road")}));

  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  // Three runs from the log and the two still checked make 5.
  ASSERT_EQ(program_->runs.runCount(), 5);
  EXPECT_EQ(shoesByComment(), (std::map<std::string, std::string>{{"first", "Trail"}}));
  EXPECT_EQ(program_->store.shoes().size(), 3u) << "no shoe made";
}

TEST_F(ImportShoesTest, AnExportReadBackIntoAnEmptyFolderGivesTheSameShoesAndRuns) {
  startWithRunLog(kLog);
  ASSERT_TRUE(OpenProgramStore(program_->store).open);
  // The comma makes the export quote this name. The leading = of the next one gets an apostrophe
  // in the file, which the import has to take off again.
  const auto road = program_->store.addShoe({0, "Road, wide", "", "", 400, false, true, ""});
  const auto trail = program_->store.addShoe({0, "=Trail", "", "", 400, false, false, ""});
  ASSERT_TRUE(road && trail);
  // This refers into the present program, so it must not be used once program_ is replaced below.
  const auto& runs = program_->runs.runs();
  ASSERT_TRUE(program_->store.setShoes({{RunKeyOf(runs[0]), *road}, {RunKeyOf(runs[2]), *trail}}));
  dialogs_.saveFiles.push_back(path("export.csv"));
  chooseFileItem(Qt::Key_E);
  const std::string csv = readFile(QStringLiteral("export.csv"));
  EXPECT_NE(csv.find(",\"January \",15,1995,\"Road, wide\"\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",1995,\r\n"), std::string::npos) << "the second run, on no shoe";
  EXPECT_NE(csv.find(",\"March \",1,1995,\"'=Trail\"\r\n"), std::string::npos);

  // A new folder: the program's files gone, the export kept.
  const std::vector<std::pair<std::int64_t, std::string>> wanted = {{1, "Road, wide"}, {3, "=Trail"}};
  forms_.reset();
  program_ = std::make_unique<Program>();
  // SQLite keeps recent changes in the -wal file beside the database, so the side files go too, or
  // the old store would not be wholly gone.
  for (const char* name : {"Stridewise.db", "Stridewise.db-wal", "Stridewise.db-shm", "Rezured.dat"})
    QFile::remove(path(name));
  startWithRunLog("");
  // No store exists yet, so the one found open after the import was made by it.
  EXPECT_FALSE(program_->store.isOpen());
  ImportPreview* preview = importFile(path("export.csv"));
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(shoesShown(preview->runsFound),
            (QStringList{QStringLiteral("Road, wide"), QString(), QStringLiteral("=Trail")}));
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  ASSERT_EQ(program_->runs.runCount(), 3);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kLog);
  ASSERT_TRUE(program_->store.isOpen()) << "the shoes the file names make the store";
  std::vector<std::string> names;
  for (const Shoe& shoe : program_->store.shoes()) names.push_back(shoe.name);
  // The shoes come in the order the file first names them; the lookup by index below relies on
  // this.
  EXPECT_EQ(names, (std::vector<std::string>{"Road, wide", "=Trail"}));
  for (const auto& [slot, name] : wanted) {
    // Slots count from 1, so 1 and 3 here are runs[0] and runs[2] above.
    const auto shoe = program_->store.shoeOf(RunKeyOf(program_->runs.run(static_cast<int>(slot))));
    ASSERT_TRUE(shoe) << slot;
    EXPECT_EQ(program_->store.shoes()[name == "Road, wide" ? 0 : 1].id, *shoe) << slot;
  }
  EXPECT_FALSE(program_->store.shoeOf(RunKeyOf(program_->runs.run(2))));
}

}  // namespace
}  // namespace stw::test
