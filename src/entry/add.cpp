#include "entry/add.h"

#include "platform/classic_text.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/look.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace stw {

Add::Add(RunTable& runs, const PickLists& picks, std::function<void()> warnIncompleteDate)
    : RunWindow(runs, picks, std::move(warnIncompleteDate), "add", QStringLiteral("Stridewise - Add a Run")) {
  SSPanel4 = MakePanel("SSPanel4", QStringLiteral(" DISTANCE "), 3780, 0, 900, 345);
  SSPanel5 = MakePanel("SSPanel5", QStringLiteral(" TIME "), 5964, 0, 480, 345);
  SSPanel1 = MakePanel("SSPanel1", QStringLiteral(" Month "), 504, 168, 540, 270);
  SSPanel2 = MakePanel("SSPanel2", QStringLiteral(" Day "), 1596, 168, 375, 270);
  SSPanel3 = MakePanel("SSPanel3", QStringLiteral(" Year "), 2520, 168, 420, 270);
  auto panel6 = [this](int index, const QString& caption, int left, int top, int width, int height) {
    SSPanel6[static_cast<std::size_t>(index)] = MakePanel("SSPanel6", caption, left, top, width, height);
    SSPanel6[static_cast<std::size_t>(index)]->setProperty("Index", index);
  };
  panel6(0, QStringLiteral(" MILES "), 3444, 420, 570, 270);
  panel6(1, QStringLiteral(" TENTHS "), 4284, 420, 750, 270);
  panel6(2, QStringLiteral(" MINUTES "), 5292, 420, 825, 270);
  panel6(4, QStringLiteral(" SECONDS "), 6384, 420, 870, 270);

  List1 = MakeList("List1", QStringLiteral("Month list"), 168, 504, 1350, 1815);
  List2 = MakeList("List2", QStringLiteral("Day list"), 1596, 504, 690, 1815);
  List3 = MakeList("List3", QStringLiteral("Year list"), 2352, 504, 855, 1815);
  List6 = MakeList("List6", QStringLiteral("Miles list"), 3444, 756, 855, 1560);
  List7 = MakeList("List7", QStringLiteral("Tenths list"), 4368, 756, 855, 1560);
  List4 = MakeList("List4", QStringLiteral("Minutes list"), 5460, 756, 855, 1560);
  List5 = MakeList("List5", QStringLiteral("Seconds list"), 6384, 756, 855, 1560);
  Text2 = MakeBox("Text2", QStringLiteral("Month"), 168, 2520, 1368, 372);
  Text3 = MakeBox("Text3", QStringLiteral("Day"), 1596, 2520, 732, 372);
  Text4 = MakeBox("Text4", QStringLiteral("Year"), 2352, 2520, 852, 372);
  Text7 = MakeBox("Text7", QStringLiteral("Miles"), 3444, 2520, 852, 372);
  Text8 = MakeBox("Text8", QStringLiteral("Tenths"), 4368, 2520, 852, 372);
  Text5 = MakeBox("Text5", QStringLiteral("Minutes"), 5460, 2520, 852, 372);
  Text6 = MakeBox("Text6", QStringLiteral("Seconds"), 6384, 2520, 852, 372);
  Option2 = MakeOption("Option2", QStringLiteral("RACE"), 2016, 3024, 852, 264);
  Option3 = MakeOption("Option3", QStringLiteral("TRAINING"), 3024, 3024, 1356, 264);
  panel6(6, QStringLiteral("RUN NUMBER "), 5160, 3030, 1155, 270);
  Text9 = MakeBox("Text9", QStringLiteral("Run Number"), 6420, 3000, 855, 360);
  panel6(5, QStringLiteral(" COMMENT "), 90, 3120, 915, 270);
  Text1 = MakeBox("Text1", QStringLiteral("Comment"), 120, 3450, 7128, 420);
  panel6(7, QStringLiteral(" QUICK ENTRY "), 120, 3960, 1005, 450);
  Command10 = MakeButton("Command10", QStringLiteral("Today"), 1176, 3948, 660, 480);
  Command9 = MakeButton("Command9", QStringLiteral("Yesterday"), 1848, 3948, 996, 480);
  Command4 = MakeButton("Command4", QStringLiteral("Two Days Ago"), 2856, 3948, 1416, 480);
  Command7 = MakeButton("Command7", QStringLiteral("1 mile"), 4284, 3948, 744, 480);
  Command3 = MakeButton("Command3", QStringLiteral("5K"), 5040, 3948, 492, 480);
  Command5 = MakeButton("Command5", QStringLiteral("10K"), 5544, 3948, 492, 480);
  Command6 = MakeButton("Command6", QStringLiteral("Half"), 6048, 3948, 576, 480);
  Command8 = MakeButton("Command8", QStringLiteral("Full"), 6660, 3945, 576, 480);
  PICbtn7 = MakeButton("PICbtn7", QStringLiteral("View Statistics"), 60, 4500, 2256, 648);
  Command2 = MakeButton("Command2", QStringLiteral("Cancel"), 2880, 4455, 1770, 645);
  Command1 = MakeButton("Command1", QStringLiteral("Save Entry"), 4680, 4455, 2592, 648);

  SetTabOrder({Text2, Text3, Text4, Text7, Text8, Text5, Text6, Option2, Option3, Text1, Command10, Command9,
               Command4, Command7, Command3, Command5, Command6, Command8, Command2, PICbtn7, Command1, List1, List2,
               List3, List6, List7, List4, List5, Text9});

  ConnectPick(List1, Text2, QString());
  ConnectPick(List2, Text3, QString());
  ConnectPick(List3, Text4, QString());
  ConnectPick(List6, Text7, QStringLiteral("."));
  ConnectPick(List7, Text8, QStringLiteral(" mi."));
  ConnectPick(List4, Text5, QStringLiteral(" min."));
  ConnectPick(List5, Text6, QStringLiteral(" sec."));
  ChainEnter(Text2, Text3);
  ChainEnter(Text3, Text4);
  ChainEnter(Text4, Text7);
  ChainEnter(Text7, Text8);
  ChainEnter(Text8, Text5);
  ChainEnter(Text5, Text6);
  ChainEnter(Text6, Text1);
  ChainEnter(Text1, Command1);
  PassFocusOn(Text1);

  connect(Command10, &QPushButton::clicked, this, [this] { QuickDate(0); });
  connect(Command9, &QPushButton::clicked, this, [this] { QuickDate(1); });
  connect(Command4, &QPushButton::clicked, this, [this] { QuickDate(2); });
  struct Distance {
    QPushButton* button;
    const char* miles;
    const char* tenths;
  };
  for (const Distance& d : {Distance{Command7, " 1", " 0"}, Distance{Command3, " 3", " 1"},
                            Distance{Command5, " 6", " 2"}, Distance{Command6, " 13", " 1"},
                            Distance{Command8, " 26", " 2"}}) {
    connect(d.button, &QPushButton::clicked, this, [this, d] {
      Text7->setText(QString::fromLatin1(d.miles));
      Text8->setText(QString::fromLatin1(d.tenths));
    });
  }
  connect(Command1, &QPushButton::clicked, this, &Add::SaveEntry);
  connect(PICbtn7, &QPushButton::clicked, this, &Add::ViewStatistics);
  connect(Command2, &QPushButton::clicked, this, &Add::ReturnToList);

  SizeWindowTw(this, this, 7500, 5235, false);
  Load();
}

void Add::Load() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

void Add::OpenForNewRun(QWidget* mainWindow) {
  const RunTable& runs = runs_;
  // The table needs the slot of the new run; a full log is never overwritten.
  if (runs.RunCount >= kMaxRuns) {
    MsgBox(mainWindow,
           QStringLiteral("The run log already holds %1 runs, the most it can keep. Delete a run before adding a "
                          "new one.")
               .arg(kMaxRuns),
           BoxStyle::Exclamation);
    return;
  }
  Text9->setText(QString::fromStdString(NumToText(std::int32_t{runs.RunCount + 1})));
  Option3->setChecked(true);
  Text1->clear();
  ShowWindow(this);
  raise();
  activateWindow();
  Text2->setFocus(Qt::OtherFocusReason);
  mainWindow->hide();
}

void Add::QuickDate(int daysAgo) {
  QDate d = Today().addDays(-daysAgo);
  Text2->setText(QString::fromStdString(picks_.MonthNames[static_cast<std::size_t>(d.month())]));
  Text3->setText(QString::fromStdString(NumToText(std::int32_t{d.day()})));
  Text4->setText(QString::fromStdString(NumToText(std::int32_t{d.year()})));
}

void Add::SaveEntry() {
  BoxReading reading;
  if (!ReadForSaving(reading)) return;
  // The number is the one the hand-over gave; anything else would overwrite a run.
  if (reading.number != runs_.RunCount + 1 || !AppendRun(runs_, reading.run)) {
    MsgBox(this, QStringLiteral("The run number no longer follows the last run. Please press Cancel and add the run again."),
           BoxStyle::Exclamation);
    return;
  }
  FinishSave();
}

}  // namespace stw
