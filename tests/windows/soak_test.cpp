// A long random walk through the run windows: adds, edits, deletes, cancels
// and refused entries, checked after every step against a plain model of the
// run log kept here, independently of the program's own table and formats.

#include "entry/addrunwindow.h"
#include "entry/confirmdeletewindow.h"
#include "entry/editrunwindow.h"
#include "entry/incompletedatewindow.h"
#include "platform/calendar.h"
#include "main/mainwindow.h"
#include "support/fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace stw::test {
namespace {

const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct ModelRun {
  int month = 1;  // 1..12, stored as the full name with its blank
  int day = 1;
  int year = 1995;
  int minutes = 0;
  int halfSeconds = 0;  // seconds in halves, so 41 is 20.5
  int miles = 0;
  int tenths = 0;
  std::string comment;  // Latin-1 bytes, as the file holds them
  bool race = false;

  auto Date() const { return std::make_tuple(year, month, day); }
};

// The file's number form: whole values bare, halves as "20.5", ".5" below one.
std::string Seconds(int halves) {
  std::string whole = halves >= 2 ? std::to_string(halves / 2) : "";
  if (halves % 2 == 0) return std::to_string(halves / 2);
  return whole + ".5";
}

class RunLogModel {
 public:
  void Add(const ModelRun& run) {
    runs_.push_back(run);
    Sort();
    longForm_ = true;
  }
  void Replace(int slot, const ModelRun& run) {
    runs_[static_cast<std::size_t>(slot - 1)] = run;
    Sort();
    longForm_ = true;
  }
  void Delete(int slot) {
    runs_.erase(runs_.begin() + (slot - 1));
    longForm_ = false;
  }
  int Count() const { return static_cast<int>(runs_.size()); }
  const ModelRun& At(int slot) const { return runs_[static_cast<std::size_t>(slot - 1)]; }

  QStringList ListLines() const {
    QStringList lines;
    for (int i = 1; i <= Count(); ++i) {
      const ModelRun& r = At(i);
      std::string line = " " + std::to_string(i) + "," + kMonthNames[r.month - 1] + ", " + std::to_string(r.day) +
                         ", " + std::to_string(r.year);
      if (longForm_) line += r.race ? ",R" : ",T";
      lines << QString::fromLatin1(line.c_str());
    }
    return lines;
  }

  std::string FileBytes() const {
    std::string bytes;
    for (int i = 1; i <= Count(); ++i) {
      const ModelRun& r = At(i);
      bytes += std::to_string(i) + ",\"" + kMonthNames[r.month - 1] + "\"," + std::to_string(r.day) + "," +
               std::to_string(r.year) + "," + std::to_string(r.minutes) + "," + Seconds(r.halfSeconds) + "," +
               std::to_string(r.miles) + "," + std::to_string(r.tenths) + ",\"" + r.comment + "\",\"" +
               (r.race ? "R" : "T") + "\"\r\n";
    }
    return bytes;
  }

 private:
  void Sort() {
    std::stable_sort(runs_.begin(), runs_.end(),
                     [](const ModelRun& a, const ModelRun& b) { return a.Date() < b.Date(); });
  }
  std::vector<ModelRun> runs_;
  bool longForm_ = true;
};

class SoakTest : public ProgramFixture {
 protected:
  ModelRun RandomRun() {
    ModelRun run;
    run.year = Pick(1990, 2030);
    run.month = Pick(1, 12);
    run.day = Pick(1, kMonthDays[run.month - 1]);
    run.minutes = Pick(0, 360);
    run.halfSeconds = Pick(0, 119);
    run.miles = Pick(0, 30);
    run.tenths = Pick(0, 9);
    static const char* const kComments[] = {"", "Easy", "Hills, then flat", "Caf\xE9 stop", "Track 4 x 800"};
    run.comment = kComments[Pick(0, 4)];
    run.race = Pick(0, 3) == 0;
    return run;
  }
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void Type(QWidget* window, const char* box, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(box));
    ASSERT_NE(edit, nullptr) << box;
    edit->clear();
    // QTest types only ASCII; other characters arrive as a key press carrying their text.
    for (QChar ch : text) {
      if (ch.unicode() < 0x80) {
        QTest::keyClicks(edit, QString(ch));
      } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
      }
    }
  }
  void Click(QWidget* window, const char* name) {
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void FillBoxes(QWidget* window, const ModelRun& run, const char* trainingOption) {
    Type(window, "Text2", QString::fromLatin1(kMonthNames[run.month - 1]));
    Type(window, "Text3", QString::number(run.day));
    Type(window, "Text4", QString::number(run.year));
    Type(window, "Text7", QString::number(run.miles));
    Type(window, "Text8", QString::number(run.tenths));
    Type(window, "Text5", QString::number(run.minutes));
    Type(window, "Text6", QString::fromStdString(Seconds(run.halfSeconds)));
    Type(window, "Text1", QString::fromLatin1(run.comment.c_str()));
    Click(window, run.race ? "Option2" : trainingOption);
  }
  // Arms an answer for the modal window the next click opens.
  void AnswerModal(QWidget* modal, const char* button, bool* seen) {
    QTimer::singleShot(0, modal, [=, this] {
      *seen = modal->isVisible();
      if (*seen) Click(modal, button);
    });
  }

  void CheckAgainstModel(int step, const char* what) {
    ASSERT_EQ(RunLines(), model_.ListLines()) << "step " << step << ": " << what;
    ASSERT_EQ(ReadFile(QStringLiteral("Rezured.dat")), model_.FileBytes()) << "step " << step << ": " << what;
    ASSERT_EQ(program_->runs.RunCount(), model_.Count()) << "step " << step << ": " << what;
    ASSERT_TRUE(forms_->mainWindow().isVisible()) << "step " << step << ": " << what;
  }

  std::mt19937 random_{20261222};
  RunLogModel model_;
};

TEST_F(SoakTest, TwoThousandRandomStepsMatchTheModel) {
  for (int i = 0; i < 5; ++i) model_.Add(RandomRun());
  StartWithRunLog(model_.FileBytes());
  CheckAgainstModel(0, "start");

  for (int step = 1; step <= 2000; ++step) {
    int action = Pick(0, 9);
    if (model_.Count() == 0 && action >= 3) action = 0;
    const char* what = "";
    if (action <= 2) {  // add a run
      what = "add";
      ModelRun run = RandomRun();
      Click(&forms_->mainWindow(), "SSCommand2");
      FillBoxes(&forms_->addRunWindow(), run, "Option3");
      Click(&forms_->addRunWindow(), "Command1");
      model_.Add(run);
    } else if (action == 3) {  // add, then cancel
      what = "add cancelled";
      Click(&forms_->mainWindow(), "SSCommand2");
      FillBoxes(&forms_->addRunWindow(), RandomRun(), "Option3");
      Click(&forms_->addRunWindow(), "Command2");
    } else if (action == 4) {  // an entry the window refuses
      ModelRun run = RandomRun();
      Click(&forms_->mainWindow(), "SSCommand2");
      FillBoxes(&forms_->addRunWindow(), run, "Option3");
      std::size_t messages = dialogs_.shown.size();
      int kind = Pick(0, 2);
      if (kind == 0) {
        what = "missing date";
        Type(&forms_->addRunWindow(), "Text3", Pick(0, 1) ? QStringLiteral("abc") : QString());
        bool warned = false;
        AnswerModal(&forms_->incompleteDateWindow(), "Command1", &warned);
        Click(&forms_->addRunWindow(), "Command1");
        ASSERT_TRUE(warned) << "step " << step;
      } else if (kind == 1) {
        what = "minutes too large";
        Type(&forms_->addRunWindow(), "Text5", QStringLiteral("40000"));
        Click(&forms_->addRunWindow(), "Command1");
        ASSERT_EQ(dialogs_.shown.size(), messages + 1) << "step " << step;
      } else {
        what = "quote in the comment";
        Type(&forms_->addRunWindow(), "Text1", QStringLiteral("say \"hi\""));
        Click(&forms_->addRunWindow(), "Command1");
        ASSERT_EQ(dialogs_.shown.size(), messages + 1) << "step " << step;
      }
      ASSERT_TRUE(forms_->addRunWindow().isVisible()) << "step " << step << ": the window stays open for correction";
      Click(&forms_->addRunWindow(), "Command2");
    } else if (action <= 7) {  // edit a run, or edit and cancel
      int slot = Pick(1, model_.Count());
      SelectRun(slot);
      Click(&forms_->mainWindow(), "SSCommand7");
      ModelRun run = model_.At(slot);
      switch (Pick(0, 3)) {
        case 0: {
          ModelRun dated = RandomRun();
          run.year = dated.year, run.month = dated.month, run.day = dated.day;
          Type(&forms_->editRunWindow(), "Text2", QString::fromLatin1(kMonthNames[run.month - 1]));
          Type(&forms_->editRunWindow(), "Text3", QString::number(run.day));
          Type(&forms_->editRunWindow(), "Text4", QString::number(run.year));
          break;
        }
        case 1:
          run.comment = RandomRun().comment;
          Type(&forms_->editRunWindow(), "Text1", QString::fromLatin1(run.comment.c_str()));
          break;
        case 2:
          run.race = !run.race;
          Click(&forms_->editRunWindow(), run.race ? "Option2" : "option3");
          break;
        default:
          run.minutes = Pick(0, 360);
          Type(&forms_->editRunWindow(), "Text5", QString::number(run.minutes));
          break;
      }
      if (action == 7) {
        what = "edit cancelled";
        Click(&forms_->editRunWindow(), "Command2");
      } else {
        what = "edit";
        Click(&forms_->editRunWindow(), "Command1");
        model_.Replace(slot, run);
      }
    } else {  // delete, answering Yes or No
      int slot = Pick(1, model_.Count());
      SelectRun(slot);
      bool yes = action == 8;
      what = yes ? "delete" : "delete refused";
      bool asked = false;
      AnswerModal(&forms_->confirmDeleteWindow(), yes ? "Command1" : "Command2", &asked);
      Click(&forms_->mainWindow(), "SSCommand3");
      ASSERT_TRUE(asked) << "step " << step;
      if (yes) model_.Delete(slot);
    }
    CheckAgainstModel(step, what);
  }
}

}  // namespace
}  // namespace stw::test
