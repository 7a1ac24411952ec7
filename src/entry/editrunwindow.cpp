#include "entry/editrunwindow.h"

#include <QKeySequence>
#include <QShortcut>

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

#include <cmath>

namespace stw {

EditRunWindow::EditRunWindow(RunLog& runs, const PickLists& picks, std::function<void()> warnIncompleteDate)
    : RunWindow(runs, picks, std::move(warnIncompleteDate), "EditFrm", QStringLiteral("Stridewise - Edit a Run")) {
  using enum ControlKind;
  const ControlSpec own[] = {
      {.name = "Command4", .kind = Button, .caption = "&View Statistics", .place = {60, 4140, 1812, 612},
       .into = viewStatisticsButton},
      {.name = "Command2", .kind = Button, .caption = "&Cancel", .place = {3360, 4140, 1332, 612},
       .into = cancelButton},
      {.name = "Command1", .kind = Button, .caption = "&Save Entry", .place = {4740, 4140, 2412, 612},
       .into = saveEntryButton},
  };
  makeControls(Layout::Edit, captionPanels, own);
  // Enter in the minutes box does nothing, as users of this window know it.
  wireControls({.unitSuffixes = {"", "", "", ""},
                .enterLeavesMinutes = false,
                .runNumberPassesTo = saveEntryButton,
                .tabAfterComment = {cancelButton, viewStatisticsButton, saveEntryButton}});

  SizeWindowTw(this, this, 7485, 4935, false);
  // Run Details of the run being edited, as the main window's File menu has it.
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this), &QShortcut::activated, this,
          [this] { Q_EMIT detailsRequested(shownSlot_); });
  load();
}

void EditRunWindow::load() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

namespace {
// Selects the entry of the value; with none to match, the list keeps what it had.
void Preselect(QListWidget* list, PickSpan span, int value) {
  if (!span.holds(value) || value - span.first >= list->count()) return;
  list->setCurrentRow(value - span.first);
  list->scrollToItem(list->item(value - span.first));
}
}  // namespace

void EditRunWindow::openForRun(int s, QWidget* mainWindow) {
  if (s < 1 || s > runs_.runCount()) return;
  shownSlot_ = s;
  const RunRecord& run = runs_.run(s);
  auto number = [](auto value) { return QString::fromStdString(NumToText(value)); };
  commentBox->setText(FromCp1252(run.comment));
  monthBox->setText(FromCp1252(run.month));
  dayBox->setText(number(std::int32_t{run.day}));
  yearBox->setText(number(std::int32_t{run.year}));
  minutesBox->setText(number(std::int32_t{run.minutes}));
  secondsBox->setText(number(run.seconds));
  milesBox->setText(number(std::int32_t{run.miles}));
  tenthsBox->setText(number(run.tenths));
  runNumberBox->setText(number(std::int32_t{s}));
  if (run.kind == "R") raceOption->setChecked(true);
  if (run.kind == "T") trainingOption->setChecked(true);

  if (int month = MonthNumberOf(picks_, run.month)) Preselect(monthList, {1, 12}, month);
  Preselect(dayList, kDayPicks, run.day);
  Preselect(yearList, kYearPicks, run.year);
  Preselect(minutesList, kMinutePicks, run.minutes);
  Preselect(milesList, kMilePicks, run.miles);
  // Compared as a float first: a tenths field can hold any single, which no int may.
  if (run.tenths >= static_cast<float>(kTenthPicks.first) && run.tenths <= static_cast<float>(kTenthPicks.last) &&
      run.tenths == std::trunc(run.tenths))
    Preselect(tenthsList, kTenthPicks, static_cast<int>(run.tenths));

  ShowWindow(this);
  raise();
  activateWindow();
  monthBox->setFocus(Qt::OtherFocusReason);
  mainWindow->hide();
}

void EditRunWindow::saveEntry() {
  BoxReading reading;
  if (!readForSaving(reading)) return;
  if (!runs_.replace(reading.number, reading.run)) {
    MsgBox(this, QStringLiteral("The run being edited is no longer in the run log. Please press Cancel."),
           BoxStyle::Exclamation);
    return;
  }
  returnToList();
}

}  // namespace stw
