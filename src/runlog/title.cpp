#include "runlog/title.h"

#include "platform/classic_text.h"
#include "platform/controltable.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "platform/pointer.h"
#include "platform/screendraw.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "runlog/datafiles.h"
#include "shell/reveal.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

namespace stw {

namespace {

void AddNumbers(QListWidget* list, int from, int to) {
  for (int n = from; n <= to; ++n) list->addItem(QString::fromStdString(NumToText(n)));
}

}  // namespace

Form1::Form1(RunTable& runs, PickLists& picks, StartupWindows& windows)
    : QWidget(nullptr), runs_(runs), picks_(picks), windows_(windows) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Stridewise"));
  setWindowIcon(ProgramIcon());
  SetGreyBackground(this);

  using enum ControlKind;
  const ControlSpec controls[] = {
      {.name = "Label1", .kind = Label, .caption = "Stridewise", .place = {1920, 180, 6240, 1140}, .into = Label1,
       .font = {"Times New Roman", 49.5, true}, .alignment = Qt::AlignCenter, .navy = true},
      {.name = "Label2", .kind = Label, .caption = "The Runner's Database for Windows", .place = {120, 2520, 8040, 600},
       .into = Label2, .font = {"Times New Roman", 24}, .alignment = Qt::AlignCenter, .navy = true},
      {.name = "Image1", .kind = Image, .accessibleName = "A runner on a road at sunrise",
       .place = {240, 240, 1500, 2055}, .into = Image1, .image = &TitlePicture},
      {.name = "Label3", .kind = Label, .caption = "By:", .place = {2280, 1380, 600, 240}, .into = Label3,
       .font = {"Arial", 8.25}, .navy = true},
      {.name = "Label4", .kind = Label, .caption = "The Stridewise developers", .place = {2280, 1620, 5400, 360},
       .into = Label4, .font = {"Arial", 12, true}, .navy = true},
      {.name = "Label5", .kind = Label, .caption = "Written for runners who keep a log of every mile.",
       .place = {2280, 1980, 5400, 240}, .into = Label5, .font = {"MS Sans Serif", 8.25}, .navy = true},
      {.name = "Label6", .kind = Label, .caption = "Version 1.0", .place = {2280, 2200, 5400, 240}, .into = Label6,
       .font = {"MS Sans Serif", 8.25}, .navy = true},
      // The doubled ampersand of the classic caption shows as one "&".
      {.name = "Label7", .kind = Label, .caption = "Windows 95 Tested & Ready!", .place = {5280, 3540, 2880, 240},
       .into = Label7, .font = {"MS Sans Serif", 8.25}, .alignment = Qt::AlignRight | Qt::AlignVCenter,
       .navy = true},
  };
  BuildControls(this, controls);

  SizeWindowTw(this, this, 8340, 4425, false);
  setFixedSize(size());
}

void Form1::Load() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
  RevealWindow(this, true);
  // The load holds the event loop; unless the window is on the screen and drawn
  // first, the user sees an empty frame for as long as it takes.
  WaitUntilOnScreen(this, 1000);
  repaint();
  QApplication::processEvents();
  int savedPointer = MousePointer();
  SetMousePointer(kHourglass);

  // The run log, one main-list line per run; the list's window is created by the
  // first line (or at the end, when the log is empty).
  LoadSummary summary = LoadRunLogFile(runs_);
  QStringList lines;
  lines.reserve(runs_.RunCount);
  for (int i = 1; i <= runs_.RunCount; ++i)
    lines.append(FromCp1252(RunListLine(runs_, i, runs_.RunNumber[i], LineForm::Long)));
  // One insertion for all the lines: item by item costs a model update each.
  if (!lines.isEmpty()) windows_.MainRunList()->addItems(lines);

  PickLists& picks = picks_;
  for (int i = 1; i <= 12; ++i) picks.MonthNames[i] = kMonthNames[i - 1];
  // The entry, edit and health windows come into being here, in that order.
  const RunWindowLists add = windows_.AddLists();
  const RunWindowLists edit = windows_.EditLists();
  const HealthWindowLists health = windows_.HealthLists();
  for (int i = 1; i <= 12; ++i) {
    QString month = QString::fromLatin1(picks.MonthNames[i].c_str());
    add.month->addItem(month);
    edit.month->addItem(month);
    health.month->addItem(month);
  }
  for (int i = 0; i <= 100; ++i) {
    picks.YearValues[i] = static_cast<std::int16_t>(1990 + i);
    QString year = QString::fromStdString(NumToText(std::int32_t{picks.YearValues[i]}));
    add.year->addItem(year);
    edit.year->addItem(year);
    health.year->addItem(year);
  }
  for (int i = 1; i <= 31; ++i) {
    picks.DayValues[i] = static_cast<std::int16_t>(i);
    QString day = QString::fromStdString(NumToText(std::int32_t{picks.DayValues[i]}));
    add.day->addItem(day);
    edit.day->addItem(day);
    health.day->addItem(day);
  }
  AddNumbers(health.weight, 80, 300);
  AddNumbers(health.pulse, 40, 100);
  for (auto* list : {add.minutes, edit.minutes}) AddNumbers(list, 0, 360);
  for (auto* list : {add.seconds, edit.seconds}) AddNumbers(list, 0, 59);
  for (auto* list : {add.miles, edit.miles}) AddNumbers(list, 0, 30);
  for (auto* list : {add.tenths, edit.tenths}) AddNumbers(list, 0, 9);

  SetMousePointer(savedPointer);
  hide();
  RevealWindow(windows_.MainWindow(), true);
  ReportLoadProblems(windows_.MainWindow(), summary);
}

}  // namespace stw
