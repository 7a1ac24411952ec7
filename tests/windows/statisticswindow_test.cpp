// The statistics window, reached from the main window and from the run windows.

#include "stats/statisticswindow.h"

#include "main/mainwindow.h"
#include "platform/pointer.h"
#include "platform/text.h"
#include "stats/noruns.h"
#include "stats/statistics.h"
#include "support/fixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <utility>
#include <vector>

namespace stw::test {
namespace {

// A previous year's March, a January, two Marches and a later April.
const std::string kLog =
    "1,\"March \",5,1994,30,0,3,0,\"\",\"T\"\r\n"
    "2,\"January \",10,1995,40,0,5,0,\"\",\"T\"\r\n"
    "3,\"March \",1,1995,25,30,3,5,\"\",\"T\"\r\n"
    "4,\"March \",5,1995,25,5,3,0,\"\",\"R\"\r\n"
    "5,\"April \",2,1995,50,0,6,2,\"\",\"T\"\r\n";

using Expected = std::vector<std::pair<const char*, const char*>>;

class StatsTest : public ProgramFixture {
 protected:
  // Puts the log in place before the start-up reads it; watchPointer and the clicks need the
  // windows this makes.
  void startWith(const std::string& log) { startWithRunLog(log); }

  void selectLine(int row) {
    // Rows here count from 0 and slots from 1, so row 3 selects run 4. The check on selectedSlot
    // catches a click that missed its line.
    selectRun(row + 1);
    ASSERT_EQ(forms_->mainWindow().selectedSlot(), row + 1);
  }

  void clickStatistics() { QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand8"), Qt::LeftButton); }

  // The pointer shape in effect while the figures are written.
  void watchPointer() {
    // textChanged fires when the date really changes, so a filling that writes the same date again
    // adds no entry. With the window as context, the connection ends when the window goes.
    QObject::connect(find<QLineEdit>(&forms_->statisticsWindow(), "Rundate"), &QLineEdit::textChanged, &forms_->statisticsWindow(),
                     [this] { pointerWhileFilling_.push_back(MousePointer()); });
  }

  void expectFields(const Expected& expected) {
    // Only the named fields are compared, so a test can list just the figures that its case turns
    // on.
    for (const auto& [name, text] : expected)
      EXPECT_EQ(find<QLineEdit>(&forms_->statisticsWindow(), name)->text(), QString::fromLatin1(text)) << name;
  }

  std::vector<int> pointerWhileFilling_;
};

// The figures are the statistics logic's; here, that each goes into its own
// field, for the run selected, with the total time in hours.
TEST_F(StatsTest, SelectedRunFromTheMainWindowWritesEveryFigureIntoItsField) {
  startWith(kLog);
  // A shape other than 0 shows that the window puts back what it found, not merely the default.
  SetMousePointer(2);
  watchPointer();
  selectLine(3);
  clickStatistics();
  StatisticsWindow& stats = forms_->statisticsWindow();
  EXPECT_TRUE(stats.isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_EQ(pointerWhileFilling_, std::vector<int>{kHourglass});
  EXPECT_EQ(MousePointer(), 2);
  // The same figures are asked of the statistics logic directly for run 4, so the loop below tests
  // where each one lands, not how it is worked out.
  const std::optional<RunStatistics> figures =
      FillRunStatistics(program_->runs, 4, 4, nullptr, TotalTimeForm::WithHours);
  ASSERT_TRUE(figures);
  using Text = std::string RunStatistics::*;
  // Pairing each object name with a pointer to member lets one loop check all 24 fields, and two
  // fields swapped in the window would show as a mismatch wherever their figures differ.
  const std::pair<const char*, Text> fields[] = {
      {"Rundate", &RunStatistics::rundate},     {"Runtime", &RunStatistics::runtime},
      {"Rundistance", &RunStatistics::rundistance}, {"Runnum", &RunStatistics::runnum},
      {"Runpace", &RunStatistics::runpace},     {"Monthpace", &RunStatistics::monthpace},
      {"Yearpace", &RunStatistics::yearpace},   {"Totalpace", &RunStatistics::totalpace},
      {"Monthdist", &RunStatistics::monthdist}, {"Yeardist", &RunStatistics::yeardist},
      {"Totaldist", &RunStatistics::totaldist}, {"Avedist", &RunStatistics::avedist},
      {"Monthtime", &RunStatistics::monthtime}, {"Yeartime", &RunStatistics::yeartime},
      {"Totaltime", &RunStatistics::totaltime}, {"Avetime", &RunStatistics::avetime},
      {"Proj5k", &RunStatistics::proj5k},       {"Proj10k", &RunStatistics::proj10k},
      {"Projhalf", &RunStatistics::projhalf},   {"Projfull", &RunStatistics::projfull},
      {"Runcalor", &RunStatistics::runcalor},   {"Monthcalor", &RunStatistics::monthcalor},
      {"Yearcalor", &RunStatistics::yearcalor}, {"Avecalor", &RunStatistics::avecalor},
  };
  for (const auto& [name, text] : fields)
    EXPECT_EQ(find<QLineEdit>(&stats, name)->text(), FromCp1252((*figures).*text)) << name;
  // Run 5 stays out of these figures. March 1995 has 25:30 and 25:05 over 6.5 miles, or 3035 / 6.5
  // = 466.9 seconds a mile, cut to 7:46. The total adds 30:00 and 40:00 to those two, which makes
  // 2:00:35.
  expectFields({{"Runnum", " 4"}, {"Monthpace", " 7:46"}, {"Totaltime", " 2:00:35"}});
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(StatsTest, NothingSelectedTakesTheLastRunAndContinueOnlyHides) {
  startWith(kLog);
  clickStatistics();
  // Run 5 adds its 50:00 to 2:00:35 for the total. The year takes 5 + 3.5 + 3 + 6.2 = 17.7 miles
  // and leaves out the 3 miles of 1994.
  expectFields({{"Runnum", " 5"}, {"Rundate", "April  2, 1995"}, {"Totaltime", " 2:50:35"}, {"Monthdist", " 6.2 mi."},
                {"Yeardist", " 17.7 mi."}});
  StatisticsWindow& stats = forms_->statisticsWindow();
  QTest::mouseClick(find<QPushButton>(&stats, "Command2"), Qt::LeftButton);
  EXPECT_FALSE(stats.isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  // Shown again, every field is written anew.
  selectLine(0);
  clickStatistics();
  EXPECT_TRUE(stats.isVisible());
  // For run 1 the figures stop at that run, so the year is 1994 with its single run of 3 miles.
  expectFields({{"Runnum", " 1"}, {"Totaltime", "30:00"}, {"Yeardist", " 3 mi."}});
}

TEST_F(StatsTest, DoubleClickOnAFigureMovesTheFocusToContinue) {
  startWith(kLog);
  clickStatistics();
  StatisticsWindow& stats = forms_->statisticsWindow();
  for (const char* name : {"Rundate", "Totaldist", "Avecalor"}) {
    auto* field = find<QLineEdit>(&stats, name);
    // The previous turn left the focus on Continue, so it is moved away first. Otherwise the check
    // below would pass without the double click doing anything.
    stats.runNumberBox->setFocus();
    const QString before = field->text();
    QTest::mouseDClick(field, Qt::LeftButton);
    EXPECT_EQ(stats.focusWidget(), stats.continueButton) << name;
    EXPECT_EQ(field->text(), before) << name;
    EXPECT_TRUE(field->isReadOnly()) << name;
  }
}

TEST_F(StatsTest, EmptyLogSaysSoAndShowsNothing) {
  startProgram();
  watchPointer();
  clickStatistics();
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, QString::fromLatin1(kNoRunsYetText));
  EXPECT_FALSE(forms_->statisticsWindow().isVisible());
  // An empty record means that the date field was never written, so the message came up without
  // any figures being filled in.
  EXPECT_TRUE(pointerWhileFilling_.empty());
  EXPECT_EQ(MousePointer(), 0);
}

TEST_F(StatsTest, RunWindowFiguresLeaveTheTableAndTheFileAsTheyWere) {
  startWith(kLog);
  watchPointer();
  // This is a copy, so changes to the program's own table would show when the two are compared at
  // the end.
  const std::vector<RunRecord> before = program_->runs.runs();
  StatisticsWindow& stats = forms_->statisticsWindow();
  // The edit window's run 4, changed in its boxes but not saved.
  stats.fromRunWindow(4, RunRecord{"March ", 7, 1995, 24, 0, 4, 0, "changed", "T"});
  EXPECT_TRUE(stats.isVisible());
  // The changed run stands in for the saved run 4: 30:00 + 40:00 + 25:30 + 24:00 = 119:30 in all,
  // 3.5 + 4 = 7.5 miles for March, and 24 minutes over 4 miles is 6:00. On this path the total
  // stays in minutes and is not split into hours.
  expectFields({{"Runnum", " 4"}, {"Rundate", "March  7, 1995"}, {"Runtime", " 24min:0sec"}, {"Totaltime", " 119:30"},
                {"Monthdist", " 7.5 mi."}, {"Runpace", " 6:00"}});
  // The entry window's new run, after the last one.
  stats.fromRunWindow(6, RunRecord{"April ", 9, 1995, 30, 0, 0, 0, "", "T"});
  // Run 4 counts with its saved time again, so the total is 170:35 + 30:00 = 200:35. With no
  // distance the run has no pace or projections, yet its time still counts for April: 80 minutes
  // over 6.2 miles is 774 seconds, or 12:54.
  expectFields({{"Runnum", " 6"}, {"Totaltime", " 200:35"}, {"Monthdist", " 6.2 mi."}, {"Runpace", ""},
                {"Proj5k", ""}, {"Projfull", ""}, {"Monthpace", " 12:54"}, {"Runcalor", " 467"}});
  // The two fillings each changed the date, giving two entries, and neither showed the hourglass
  // that the main window's button brings up.
  EXPECT_EQ(pointerWhileFilling_, (std::vector<int>{0, 0}));
  const RunLog& after = program_->runs;
  EXPECT_EQ(after.runCount(), 5);
  EXPECT_EQ(after.runs(), before);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kLog);
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(StatsTest, RunWindowWithAnEmptyLogShowsTheNewRunAlone) {
  startProgram();
  forms_->statisticsWindow().fromRunWindow(1, RunRecord{"March ", 10, 1995, 8, 5, 1, 0, "", "T"});
  // With no saved runs, the total and the average come from this run alone: 8:05 over 1 mile.
  expectFields({{"Runnum", " 1"}, {"Runpace", " 8:05"}, {"Totaltime", " 8:05"}, {"Avedist", " 1 mi."}});
  EXPECT_EQ(program_->runs.runCount(), 0);
  EXPECT_FALSE(fileExists(QStringLiteral("Rezured.dat")));
}

TEST_F(StatsTest, ClosingTheWindowShowsTheMainWindow) {
  startWith(kLog);
  clickStatistics();
  // The main window stays visible behind the statistics, so it is hidden first to prove that
  // closing brings it back.
  forms_->mainWindow().hide();
  forms_->statisticsWindow().close();
  EXPECT_FALSE(forms_->statisticsWindow().isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
}

TEST_F(StatsTest, EveryFigureFitsItsFieldAndHasAName) {
  // Seven runs: 22 miles in all, so the average distance has fifteen digits.
  std::string log;
  // Six runs of 3 miles and one of 4 make 22, and 22 / 7 gives 3.14285714285714. The long month
  // name, late year and 360:59 times make the other texts wide too.
  for (int i = 1; i <= 7; ++i)
    log += std::to_string(i) + ",\"September \"," + std::to_string(20 + i) + ",2090,360,59," +
           (i == 7 ? "4" : "3") + ",0,\"\",\"T\"\r\n";
  startWith(log);
  clickStatistics();
  StatisticsWindow& stats = forms_->statisticsWindow();
  EXPECT_EQ(stats.averageDistanceBox->text(), QStringLiteral(" 3.14285714285714 mi."));
  const auto fields = stats.findChildren<QLineEdit*>();
  // The exact count matters because the loop below would pass on an empty list.
  ASSERT_EQ(fields.size(), 24);
  const QRect client = stats.rect();
  for (QLineEdit* field : fields) {
    // The frame and the text margins take four pixels each side.
    EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), field->width() - 8)
        << field->objectName().toStdString();
    EXPECT_TRUE(client.contains(field->geometry())) << field->objectName().toStdString();
    EXPECT_FALSE(field->accessibleName().isEmpty()) << field->objectName().toStdString();
  }
}

}  // namespace
}  // namespace stw::test
