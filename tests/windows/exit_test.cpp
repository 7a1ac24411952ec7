// Ending the program while the run log holds a change its file does not: File >
// Exit, the Exit button and closing the main window ask, offer the save again,
// and end only when the user says so.

#include "main/mainwindow.h"
#include "support/fixture.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace stw::test {
namespace {

const std::string kRuns = "1,\"March \",1,1995,20,0,3,0,\"\",\"T\"\r\n";
const RunRecord kNewRun{"March ", 5, 1995, 25, 0, 3, 0, "", "T"};

// Writes past a few bytes fail as on a full disk, instead of ending the process.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = 40;  // less than the log with its new run
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() { clear(); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  void clear() {
    if (cleared_) return;
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
    cleared_ = true;
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
  bool cleared_ = false;
};

enum class Way { Menu, Button, CloseWindow };

class ExitTest : public ProgramFixture {
 protected:
  // A run added while the disk is full: the log holds it, its file does not.
  void addRunThatIsNotSaved(FullDisk&) {
    ASSERT_TRUE(program_->runs.add(kNewRun));
    ASSERT_EQ(dialogs_.shown.size(), 1u) << "the failed save said nothing";
    dialogs_.shown.clear();
    ASSERT_TRUE(program_->runs.unsavedChanges());
  }
  void end(Way way) {
    MainWindow& list = forms_->mainWindow();
    switch (way) {
      case Way::Menu: list.exitAction->trigger(); break;
      case Way::Button: QTest::mouseClick(list.exitButton, Qt::LeftButton); break;
      case Way::CloseWindow: list.close(); break;
    }
  }
  // The questions asked about the unsaved change, in order.
  int questions() const {
    int asked = 0;
    for (const ShownBox& box : dialogs_.shown)
      if (box.text.contains(QStringLiteral("not on disk"))) ++asked;
    return asked;
  }
};

struct Case {
  const char* name;
  std::vector<int> answers;  // to the boxes, in order; the failed retry's own message takes one
  bool diskFreedFirst;       // the cause is gone before the user answers
  bool ends;
  int questions;
  bool saved;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
void PrintTo(Way way, std::ostream* os) { *os << static_cast<int>(way); }

const Case kCases[] = {
    {"Cancel", {kCancel}, false, false, 1, false},
    {"NoEndsAnyway", {kNo}, false, true, 1, false},
    {"RetryFailsThenCancel", {kYes, kOk, kCancel}, false, false, 2, false},
    {"RetryFailsThenNo", {kYes, kOk, kNo}, false, true, 2, false},
    {"RetrySucceeds", {kYes}, true, true, 1, true},
};

class ExitCaseTest : public ExitTest, public ::testing::WithParamInterface<std::tuple<Case, Way>> {};

TEST_P(ExitCaseTest, AsksBeforeLosingAChange) {
  const auto& [c, way] = GetParam();
  startWithRunLog(kRuns);
  FullDisk disk;
  addRunThatIsNotSaved(disk);
  if (c.diskFreedFirst) disk.clear();
  dialogs_.answers.assign(c.answers.begin(), c.answers.end());

  end(way);
  disk.clear();
  EXPECT_EQ(questions(), c.questions);
  ASSERT_FALSE(dialogs_.shown.empty());
  const ShownBox& asked = dialogs_.shown[0];
  EXPECT_TRUE(asked.text.contains(QStringLiteral("Rezured.dat"))) << asked.text.toStdString();
  EXPECT_EQ(asked.code, static_cast<int>(BoxStyle::YesNoCancel | BoxStyle::Exclamation));
  EXPECT_TRUE(dialogs_.answers.empty()) << "a box the test expected was not shown";
  EXPECT_EQ(endedPrograms_, c.ends ? 1 : 0);
  EXPECT_EQ(forms_->mainWindow().isVisible(), way != Way::CloseWindow || !c.ends);
  EXPECT_EQ(program_->runs.unsavedChanges(), !c.saved);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), c.saved ? FormatRunLog(program_->runs) : kRuns);
  EXPECT_EQ(program_->runs.runCount(), 2) << "the change is kept in the log";
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Case, Way>>& info) {
  static const char* const kWays[] = {"Menu", "Button", "CloseWindow"};
  return std::string(std::get<0>(info.param).name) + "_" + kWays[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitCaseTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Way::Menu, Way::Button, Way::CloseWindow)),
                         CaseName);

TEST_F(ExitTest, ALaterSaveThatGoesThroughClearsIt) {
  startWithRunLog(kRuns);
  {
    FullDisk disk;
    addRunThatIsNotSaved(disk);
  }
  ASSERT_TRUE(program_->runs.add({"March ", 7, 1995, 30, 0, 4, 0, "", "T"}));
  EXPECT_FALSE(program_->runs.unsavedChanges());
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), FormatRunLog(program_->runs));
  end(Way::Button);
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(endedPrograms_, 1);
}

TEST_F(ExitTest, NothingUnsavedEndsWithoutAWord) {
  startWithRunLog(kRuns);
  ASSERT_TRUE(program_->runs.add(kNewRun));
  for (Way way : {Way::Menu, Way::Button, Way::CloseWindow}) end(way);
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(endedPrograms_, 3);
}

}  // namespace
}  // namespace stw::test
