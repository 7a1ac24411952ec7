#include "entry/edit.h"

#include "platform/classic_text.h"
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

EditFrm::EditFrm(RunLog& runs, const PickLists& picks, std::function<void()> warnIncompleteDate)
    : RunWindow(runs, picks, std::move(warnIncompleteDate), "EditFrm", QStringLiteral("Stridewise - Edit a Run")) {
  using enum ControlKind;
  const ControlSpec own[] = {
      {.name = "Command4", .kind = Button, .caption = "&View Statistics", .place = {60, 4140, 1812, 612},
       .into = Command4},
      {.name = "Command2", .kind = Button, .caption = "&Cancel", .place = {3360, 4140, 1332, 612}, .into = Command2},
      {.name = "Command1", .kind = Button, .caption = "&Save Entry", .place = {4740, 4140, 2412, 612},
       .into = Command1},
  };
  MakeControls(Layout::Edit, SSPanel6, option3, own);

  SetTabOrder({Text2, Text3, Text4, Text7, Text8, Text5, Text6, Option2, option3, Text1, Command2, Command4, Command1,
               List1, List2, List3, List6, List7, List4, List5, Text9});

  ConnectPick(List1, Text2, QString());
  ConnectPick(List2, Text3, QString());
  ConnectPick(List3, Text4, QString());
  ConnectPick(List6, Text7, QString());
  ConnectPick(List7, Text8, QString());
  ConnectPick(List4, Text5, QString());
  ConnectPick(List5, Text6, QString());
  // Enter in the minutes box does nothing, as users of this window know it.
  ChainEnter(Text2, Text3);
  ChainEnter(Text3, Text4);
  ChainEnter(Text4, Text7);
  ChainEnter(Text7, Text8);
  ChainEnter(Text8, Text5);
  ChainEnter(Text6, Text1);
  ChainEnter(Text1, Command1);
  PassFocusOn(Command1);

  connect(Command1, &QPushButton::clicked, this, &EditFrm::SaveEntry);
  connect(Command4, &QPushButton::clicked, this, &EditFrm::ViewStatistics);
  connect(Command2, &QPushButton::clicked, this, &EditFrm::ReturnToList);

  SizeWindowTw(this, this, 7485, 4935, false);
  Load();
}

void EditFrm::Load() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

namespace {
// Selects the entry; with none to match, the list keeps what it had.
void Preselect(QListWidget* list, int row, int count) {
  if (row < 0 || row >= count || row >= list->count()) return;
  list->setCurrentRow(row);
  list->scrollToItem(list->item(row));
}
}  // namespace

void EditFrm::OpenForRun(int s, QWidget* mainWindow) {
  if (s < 1 || s > runs_.RunCount()) return;
  const RunRecord& run = runs_.Run(s);
  auto number = [](auto value) { return QString::fromStdString(NumToText(value)); };
  Text1->setText(FromCp1252(run.comment));
  Text2->setText(FromCp1252(run.month));
  Text3->setText(number(std::int32_t{run.day}));
  Text4->setText(number(std::int32_t{run.year}));
  Text5->setText(number(std::int32_t{run.minutes}));
  Text6->setText(number(run.seconds));
  Text7->setText(number(std::int32_t{run.miles}));
  Text8->setText(number(run.tenths));
  Text9->setText(number(std::int32_t{s}));
  if (run.kind == "R") Option2->setChecked(true);
  if (run.kind == "T") option3->setChecked(true);

  for (int m = 1; m <= 12; ++m)
    if (picks_.MonthNames[static_cast<std::size_t>(m)] == run.month) Preselect(List1, m - 1, 12);
  Preselect(List2, run.day - 1, 31);
  Preselect(List3, run.year - 1990, 101);
  Preselect(List4, run.minutes, 361);
  Preselect(List6, run.miles, 31);
  if (run.tenths >= 0 && run.tenths <= 9 && run.tenths == static_cast<float>(static_cast<int>(run.tenths)))
    Preselect(List7, static_cast<int>(run.tenths), 10);

  ShowWindow(this);
  raise();
  activateWindow();
  Text2->setFocus(Qt::OtherFocusReason);
  mainWindow->hide();
}

void EditFrm::SaveEntry() {
  BoxReading reading;
  if (!ReadForSaving(reading)) return;
  if (!runs_.replace(reading.number, reading.run)) {
    MsgBox(this, QStringLiteral("The run being edited is no longer in the run log. Please press Cancel."),
           BoxStyle::Exclamation);
    return;
  }
  ReturnToList();
}

}  // namespace stw
