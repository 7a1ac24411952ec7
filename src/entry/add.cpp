/*
 * Builds the window for entering a new run, fills its boxes from quick buttons and hands the
 * finished run to the log. Construction makes the controls first, then sets the tab order and the
 * connections that use them. OpenForNewRun starts each entry: it puts the next run number in Text9
 * and swaps this window for the main one. The quick buttons only write text into the boxes, so
 * nothing reaches the log until SaveEntry reads them back and checks that number against the log
 * again.
 */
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

Add::Add(RunLog& runs, const PickLists& picks, std::function<void()> warnIncompleteDate)
    : RunWindow(runs, picks, std::move(warnIncompleteDate), "add", QStringLiteral("Stridewise - Add a Run")) {
  using enum ControlKind;
  const ControlSpec own[] = {
      {.name = "SSPanel6", .kind = Panel, .caption = " QUICK ENTRY ", .place = {120, 3960, 1005, 450},
       .into = SSPanel6[7], .wordWrap = true, .index = 7},
      {.name = "Command10", .kind = Button, .caption = "Today", .place = {1176, 3948, 660, 480}, .into = Command10},
      {.name = "Command9", .kind = Button, .caption = "Yesterday", .place = {1848, 3948, 996, 480}, .into = Command9},
      {.name = "Command4", .kind = Button, .caption = "Two Days Ago", .place = {2856, 3948, 1416, 480},
       .into = Command4},
      {.name = "Command7", .kind = Button, .caption = "1 mile", .place = {4284, 3948, 744, 480}, .into = Command7},
      {.name = "Command3", .kind = Button, .caption = "5K", .place = {5040, 3948, 492, 480}, .into = Command3},
      {.name = "Command5", .kind = Button, .caption = "10K", .place = {5544, 3948, 492, 480}, .into = Command5},
      {.name = "Command6", .kind = Button, .caption = "Half", .place = {6048, 3948, 576, 480}, .into = Command6},
      {.name = "Command8", .kind = Button, .caption = "Full", .place = {6660, 3945, 576, 480}, .into = Command8},
      {.name = "PICbtn7", .kind = Button, .caption = "View Statistics", .place = {60, 4500, 2256, 648},
       .into = PICbtn7},
      {.name = "Command2", .kind = Button, .caption = "Cancel", .place = {2880, 4455, 1770, 645}, .into = Command2},
      {.name = "Command1", .kind = Button, .caption = "Save Entry", .place = {4680, 4455, 2592, 648},
       .into = Command1},
  };
  // The rows above name in "into" the members that receive the controls. The class gives the
  // button pointers no initial value, so this call must come before any line that uses them.
  MakeControls(Layout::Add, SSPanel6, Option3, own);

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
  // The chain goes from Text6 straight to Text1, while the tab order above visits Option2 and
  // Option3 between them.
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
  // Whole miles and tenths go to separate boxes: 10K puts 6 in Text7 and 2 in Text8, for 6.2
  // miles.
  struct Distance {
    QPushButton* button;
    const char* miles;
    const char* tenths;
  };
  for (const Distance& d : {Distance{Command7, " 1", " 0"}, Distance{Command3, " 3", " 1"},
                            Distance{Command5, " 6", " 2"}, Distance{Command6, " 13", " 1"},
                            Distance{Command8, " 26", " 2"}}) {
    // The entry is captured by value because the loop's list is gone by the time a button is
    // clicked.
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
  // A maximized, minimized or full-screen window is left where it is.
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

void Add::OpenForNewRun(QWidget* mainWindow) {
  const RunLog& runs = runs_;
  // The table needs the slot of the new run; a full log is never overwritten.
  if (runs.RunCount() >= kMaxRuns) {
    MsgBox(mainWindow,
           QStringLiteral("The run log already holds %1 runs, the most it can keep. Delete a run before adding a "
                          "new one.")
               .arg(kMaxRuns),
           BoxStyle::Exclamation);
    return;
  }
  // With 41 runs in the log this shows 42, the number SaveEntry expects to read back.
  Text9->setText(QString::fromStdString(NumToText(std::int32_t{runs.RunCount() + 1})));
  Option3->setChecked(true);
  Text1->clear();
  ShowWindow(this);
  raise();
  activateWindow();
  Text2->setFocus(Qt::OtherFocusReason);
  mainWindow->hide();
}

void Add::QuickDate(int daysAgo) {
  // Calendar arithmetic carries over month and year ends: one day before 1 January gives 31
  // December of the previous year. All three boxes are filled from this one date. The month, 1 to
  // 12, indexes MonthNames directly, so element 0 is not used here.
  QDate d = Today().addDays(-daysAgo);
  Text2->setText(QString::fromStdString(picks_.MonthNames[static_cast<std::size_t>(d.month())]));
  Text3->setText(QString::fromStdString(NumToText(std::int32_t{d.day()})));
  Text4->setText(QString::fromStdString(NumToText(std::int32_t{d.year()})));
}

void Add::SaveEntry() {
  BoxReading reading;
  // When the boxes cannot be read as a run, the log is untouched and this window stays open.
  if (!ReadForSaving(reading)) return;
  // The number is the one the hand-over gave; anything else would overwrite a run.
  if (reading.number != runs_.RunCount() + 1 || !runs_.add(reading.run)) {
    MsgBox(this, QStringLiteral("The run number no longer follows the last run. Please press Cancel and add the run again."),
           BoxStyle::Exclamation);
    return;
  }
  ReturnToList();
}

}  // namespace stw
