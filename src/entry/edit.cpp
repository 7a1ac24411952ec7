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

EditFrm::EditFrm(RunTable& runs, const PickLists& picks, std::function<void()> warnIncompleteDate)
    : RunWindow(runs, picks, std::move(warnIncompleteDate), "EditFrm", QStringLiteral("Stridewise - Edit a Run")) {
  SSPanel4 = MakePanel("SSPanel4", QStringLiteral(" DISTANCE "), 3744, 72, 900, 345);
  SSPanel5 = MakePanel("SSPanel5", QStringLiteral(" TIME "), 5976, 72, 480, 345);
  SSPanel1 = MakePanel("SSPanel1", QStringLiteral(" Month "), 120, 240, 540, 270);
  SSPanel2 = MakePanel("SSPanel2", QStringLiteral(" Day "), 1560, 240, 375, 270);
  SSPanel3 = MakePanel("SSPanel3", QStringLiteral(" Year "), 2280, 240, 420, 270);
  auto panel6 = [this](int index, const QString& caption, int left, int top, int width, int height) {
    SSPanel6[static_cast<std::size_t>(index)] = MakePanel("SSPanel6", caption, left, top, width, height);
    SSPanel6[static_cast<std::size_t>(index)]->setProperty("Index", index);
  };
  panel6(8, QStringLiteral(" MILES "), 3528, 504, 570, 270);
  panel6(7, QStringLiteral(" TENTHS "), 4320, 480, 750, 270);
  panel6(5, QStringLiteral(" MINUTES "), 5280, 480, 825, 270);
  panel6(4, QStringLiteral(" SECONDS "), 6360, 480, 870, 270);

  List1 = MakeList("List1", QStringLiteral("Month list"), 144, 648, 1425, 1815);
  List2 = MakeList("List2", QStringLiteral("Day list"), 1656, 648, 690, 1815);
  List3 = MakeList("List3", QStringLiteral("Year list"), 2448, 648, 855, 1815);
  List6 = MakeList("List6", QStringLiteral("Miles list"), 3528, 864, 855, 1560);
  List7 = MakeList("List7", QStringLiteral("Tenths list"), 4464, 864, 855, 1560);
  List4 = MakeList("List4", QStringLiteral("Minutes list"), 5400, 864, 855, 1560);
  List5 = MakeList("List5", QStringLiteral("Seconds list"), 6336, 864, 855, 1560);
  Text2 = MakeBox("Text2", QStringLiteral("Month"), 144, 2664, 1452, 372);
  Text3 = MakeBox("Text3", QStringLiteral("Day"), 1656, 2664, 732, 372);
  Text4 = MakeBox("Text4", QStringLiteral("Year"), 2448, 2664, 852, 372);
  Text7 = MakeBox("Text7", QStringLiteral("Miles"), 3528, 2664, 852, 372);
  Text8 = MakeBox("Text8", QStringLiteral("Tenths"), 4464, 2664, 852, 372);
  Text5 = MakeBox("Text5", QStringLiteral("Minutes"), 5400, 2664, 852, 372);
  Text6 = MakeBox("Text6", QStringLiteral("Seconds"), 6336, 2664, 852, 372);
  Option2 = MakeOption("Option2", QStringLiteral("RACE"), 2232, 3240, 852, 264);
  option3 = MakeOption("option3", QStringLiteral("TRAINING"), 3240, 3240, 1356, 264);
  panel6(9, QStringLiteral("RUN NUMBER "), 5160, 3240, 1155, 270);
  Text9 = MakeBox("Text9", QStringLiteral("Run Number"), 6420, 3180, 615, 375);
  panel6(10, QStringLiteral(" COMMENT "), 180, 3360, 915, 270);
  Text1 = MakeBox("Text1", QStringLiteral("Comment"), 144, 3672, 6975, 300);
  Command4 = MakeButton("Command4", QStringLiteral("&View Statistics"), 60, 4140, 1812, 612);
  Command2 = MakeButton("Command2", QStringLiteral("&Cancel"), 3360, 4140, 1332, 612);
  Command1 = MakeButton("Command1", QStringLiteral("&Save Entry"), 4740, 4140, 2412, 612);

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
  const RunTable& runs = runs_;
  if (s < 1 || s > runs.RunCount) return;
  const auto i = static_cast<std::size_t>(s);
  auto number = [](auto value) { return QString::fromStdString(NumToText(value)); };
  Text1->setText(FromCp1252(runs.RunComment[i]));
  Text2->setText(FromCp1252(runs.RunMonth[i]));
  Text3->setText(number(std::int32_t{runs.RunDay[i]}));
  Text4->setText(number(std::int32_t{runs.RunYear[i]}));
  Text5->setText(number(std::int32_t{runs.RunMinutes[i]}));
  Text6->setText(number(runs.RunSeconds[i]));
  Text7->setText(number(std::int32_t{runs.RunMiles[i]}));
  Text8->setText(number(runs.RunTenths[i]));
  Text9->setText(number(std::int32_t{s}));
  if (runs.RunKind[i] == "R") Option2->setChecked(true);
  if (runs.RunKind[i] == "T") option3->setChecked(true);

  for (int m = 1; m <= 12; ++m)
    if (picks_.MonthNames[static_cast<std::size_t>(m)] == runs.RunMonth[i]) Preselect(List1, m - 1, 12);
  Preselect(List2, runs.RunDay[i] - 1, 31);
  Preselect(List3, runs.RunYear[i] - 1990, 101);
  Preselect(List4, runs.RunMinutes[i], 361);
  Preselect(List6, runs.RunMiles[i], 31);
  float tenths = runs.RunTenths[i];
  if (tenths >= 0 && tenths <= 9 && tenths == static_cast<float>(static_cast<int>(tenths))) Preselect(List7, static_cast<int>(tenths), 10);

  ShowWindow(this);
  raise();
  activateWindow();
  Text2->setFocus(Qt::OtherFocusReason);
  mainWindow->hide();
}

void EditFrm::SaveEntry() {
  BoxReading reading;
  if (!ReadForSaving(reading)) return;
  RunTable& runs = runs_;
  int k = reading.number;
  if (k < 1 || k > runs.RunCount) {
    MsgBox(this, QStringLiteral("The run being edited is no longer in the run log. Please press Cancel."),
           BoxStyle::Exclamation);
    return;
  }
  StoreRun(runs, k, reading.run);
  FinishSave();
}

}  // namespace stw
