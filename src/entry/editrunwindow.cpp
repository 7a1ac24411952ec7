/*
 * Lets the user change one logged run and the shoe it was run in. openForRun copies the run into
 * the boxes, lists and shoe box and hides the main window; saveEntry reads them back, replaces the
 * run in its slot, returns to the main window and then records the shoe. Shoes are kept in the
 * store under a key made from the run, apart from the run log, so a run can be saved while the
 * store is closed.
 */
#include "entry/editrunwindow.h"

#include <QKeySequence>
#include <QShortcut>

#include "platform/classic_text.h"
#include "platform/dialogs.h"
#include "platform/look.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QComboBox>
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
      {.name = "ShoeLabel", .kind = Label, .caption = "S&hoe:", .place = {120, 4920, 720, 255}, .into = shoeLabel},
  };
  makeControls(Layout::Edit, captionPanels, own);
  // Made before wireControls, whose tab list copies the pointer as it stands at that moment.
  shoeBox = new QComboBox(this);
  shoeBox->setObjectName(QStringLiteral("ShoeBox"));
  shoeBox->setAccessibleName(QStringLiteral("Shoe"));
  PlaceTw(shoeBox, 900, 4860, 3792, 315);
  // As the label's buddy, the box gets the focus through the label's H mnemonic.
  shoeLabel->setBuddy(shoeBox);
  // Enter in the minutes box does nothing, as users of this window know it.
  wireControls({.unitSuffixes = {"", "", "", ""},
                .enterLeavesMinutes = false,
                .runNumberPassesTo = saveEntryButton,
                .tabAfterComment = {shoeBox, cancelButton, viewStatisticsButton, saveEntryButton}});

  SizeWindowTw(this, this, 7485, 5415, false);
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
  // A row is the distance from the span's first value: in a span from 1 to 12, value 3 is row 2.
  // Asking holds first keeps the row from being negative, and a list shorter than its span is left
  // alone.
  if (!span.holds(value) || value - span.first >= list->count()) return;
  list->setCurrentRow(value - span.first);
  list->scrollToItem(list->item(value - span.first));
}
}  // namespace

void EditRunWindow::openForRun(int s, QWidget* mainWindow) {
  if (s < 1 || s > runs_.runCount()) return;
  // Ctrl+D sends this slot, so it must change with each run that is opened.
  shownSlot_ = s;
  const RunRecord& run = runs_.run(s);
  auto number = [](auto value) { return QString::fromStdString(NumToText(value)); };
  commentBox->setText(FromCp1252(run.comment));
  monthBox->setText(FromCp1252(run.month));
  dayBox->setText(number(std::int32_t{run.day}));
  yearBox->setText(number(std::int32_t{run.year}));
  minutesBox->setText(number(std::int32_t{run.minutes}));
  // Seconds and tenths are passed as single-precision values, not widened to integers like the
  // other numbers, so 20.5 keeps its fraction.
  secondsBox->setText(number(run.seconds));
  milesBox->setText(number(std::int32_t{run.miles}));
  tenthsBox->setText(number(run.tenths));
  runNumberBox->setText(number(std::int32_t{s}));
  // A kind other than R or T leaves the options as they were.
  if (run.kind == "R") raceOption->setChecked(true);
  if (run.kind == "T") trainingOption->setChecked(true);

  // A month number of 0 means that no name matched, and the list is left alone.
  if (int month = MonthNumberOf(picks_, run.month)) Preselect(monthList, {1, 12}, month);
  Preselect(dayList, kDayPicks, run.day);
  Preselect(yearList, kYearPicks, run.year);
  Preselect(minutesList, kMinutePicks, run.minutes);
  Preselect(milesList, kMilePicks, run.miles);
  // Compared as a float first: a tenths field can hold any single, which no int may.
  if (run.tenths >= static_cast<float>(kTenthPicks.first) && run.tenths <= static_cast<float>(kTenthPicks.last) &&
      run.tenths == std::trunc(run.tenths))
    Preselect(tenthsList, kTenthPicks, static_cast<int>(run.tenths));

  listShoes(s);

  ShowWindow(this);
  raise();
  activateWindow();
  monthBox->setFocus(Qt::OtherFocusReason);
  mainWindow->hide();
}

// Rebuilds the choices from the store each time a run is opened. Each entry carries its shoe's id
// as data, which saveEntry reads back, so the shown name may differ from the stored one.
void EditRunWindow::listShoes(int slot) {
  shoeBox->clear();
  // The first entry added becomes the current one, so a run without a shoe, or a closed store,
  // shows this entry. Id 0 stands for no shoe.
  shoeBox->addItem(QStringLiteral("(none)"), QVariant::fromValue<qlonglong>(0));
  if (!store_ || !store_->isOpen()) return;
  const std::int64_t current = store_->shoeOf(RunKeyOf(runs_.run(slot))).value_or(0);
  for (const Shoe& shoe : store_->shoes()) {
    // A retired shoe is offered only to the runs it already has.
    if (shoe.retired && shoe.id != current) continue;
    QString name = QString::fromStdString(shoe.name);
    if (shoe.retired) name += QStringLiteral(" (retired)");
    shoeBox->addItem(name, QVariant::fromValue<qlonglong>(shoe.id));
    // The entry just added is the last one. The position in the store's list would not do, as
    // "(none)" takes row 0 and some retired shoes are skipped.
    if (shoe.id == current) shoeBox->setCurrentIndex(shoeBox->count() - 1);
  }
}

void EditRunWindow::saveEntry() {
  BoxReading reading;
  if (!readForSaving(reading)) return;
  const std::int64_t shoe = shoeBox->currentData().toLongLong();
  // Before the change, the shoe's miles without this run when it was another shoe's.
  const double before = milesOnShoe(shoe);
  // A refusal leaves the shoe alone too, since giveShoe is reached only after the run is replaced.
  if (!runs_.replace(reading.number, reading.run)) {
    MsgBox(this, QStringLiteral("The run being edited is no longer in the run log. Please press Cancel."),
           BoxStyle::Exclamation);
    return;
  }
  returnToList();
  // Takes the key from the run as just saved, not from the record it replaced.
  giveShoe(reading.run, shoe, before);
}

}  // namespace stw
