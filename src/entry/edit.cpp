/*
 * Fills the edit window from one logged run and writes the changed run back to its slot.
 * OpenForRun copies the record into the boxes, selects the matching list entries and takes the
 * main window's place; SaveEntry reads the boxes, replaces the run and returns. The run-number box
 * carries the slot from one to the other.
 */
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
       .into = viewStatisticsButton},
      {.name = "Command2", .kind = Button, .caption = "&Cancel", .place = {3360, 4140, 1332, 612},
       .into = cancelButton},
      {.name = "Command1", .kind = Button, .caption = "&Save Entry", .place = {4740, 4140, 2412, 612},
       .into = saveEntryButton},
  };
  MakeControls(Layout::Edit, captionPanels, own);
  // Enter in the minutes box does nothing, as users of this window know it.
  WireControls({.unitSuffixes = {"", "", "", ""},
                .enterLeavesMinutes = false,
                .runNumberPassesTo = saveEntryButton,
                .tabAfterComment = {cancelButton, viewStatisticsButton, saveEntryButton}});

  SizeWindowTw(this, this, 7485, 4935, false);
  Load();
}

void EditFrm::Load() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

namespace {
// Selects the entry; with none to match, the list keeps what it had.
void Preselect(QListWidget* list, int row, int count) {
  // count is the number of entries the caller expects; the list's own count also guards against a
  // shorter list.
  if (row < 0 || row >= count || row >= list->count()) return;
  list->setCurrentRow(row);
  list->scrollToItem(list->item(row));
}
}  // namespace

void EditFrm::OpenForRun(int s, QWidget* mainWindow) {
  // For a slot outside the log both windows stay as they are.
  if (s < 1 || s > runs_.RunCount()) return;
  const RunRecord& run = runs_.Run(s);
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

  // Months are compared byte for byte, so an abbreviation selects nothing. The names count from 1
  // and the rows from 0: month 3 is row 2.
  for (int m = 1; m <= 12; ++m)
    if (picks_.MonthNames[static_cast<std::size_t>(m)] == run.month) Preselect(monthList, m - 1, 12);
  Preselect(dayList, run.day - 1, 31);
  // Row 0 is 1990, so 2005 selects row 15 and the last row, 100, is 2090.
  Preselect(yearList, run.year - 1990, 101);
  Preselect(minutesList, run.minutes, 361);
  Preselect(milesList, run.miles, 31);
  // Only whole tenths have a row: 3 selects row 3, 2.5 nothing. The range is tested before the
  // cast, which is undefined for a float too large for an int.
  if (run.tenths >= 0 && run.tenths <= 9 && run.tenths == static_cast<float>(static_cast<int>(run.tenths)))
    Preselect(tenthsList, static_cast<int>(run.tenths), 10);

  ShowWindow(this);
  raise();
  activateWindow();
  monthBox->setFocus(Qt::OtherFocusReason);
  mainWindow->hide();
}

void EditFrm::SaveEntry() {
  BoxReading reading;
  if (!ReadForSaving(reading)) return;
  // When the replacement is refused, the window stays open and the typed texts are kept.
  if (!runs_.replace(reading.number, reading.run)) {
    MsgBox(this, QStringLiteral("The run being edited is no longer in the run log. Please press Cancel."),
           BoxStyle::Exclamation);
    return;
  }
  ReturnToList();
}

}  // namespace stw
