/*
 * Builds the window for entering a new run and appends the finished run to the log. The
 * constructor adds this window's buttons to the controls it shares through RunWindow and then
 * wires them all. openForNewRun proposes the next run number and takes the main window's place;
 * saveEntry reads the boxes, adds the run, goes back to the main window and records the default
 * shoe. The number box links the two: its number must still follow the last run when the entry is
 * saved.
 */
#include "entry/addrunwindow.h"

#include "platform/classic_text.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/look.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "runlog/runfigures.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace stw {

AddRunWindow::AddRunWindow(RunLog& runs, const PickLists& picks, std::function<void()> warnIncompleteDate)
    : RunWindow(runs, picks, std::move(warnIncompleteDate), "add", QStringLiteral("Stridewise - Add a Run")) {
  using enum ControlKind;
  const ControlSpec own[] = {
      {.name = "SSPanel6", .kind = Panel, .caption = " QUICK ENTRY ", .place = {120, 3960, 1005, 450},
       .into = captionPanels[7], .wordWrap = true, .index = 7},
      {.name = "Command10", .kind = Button, .caption = "Today", .place = {1176, 3948, 660, 480}, .into = todayButton},
      {.name = "Command9", .kind = Button, .caption = "Yesterday", .place = {1848, 3948, 996, 480},
       .into = yesterdayButton},
      {.name = "Command4", .kind = Button, .caption = "Two Days Ago", .place = {2856, 3948, 1416, 480},
       .into = twoDaysAgoButton},
      {.name = "Command7", .kind = Button, .caption = "1 mile", .place = {4284, 3948, 744, 480}, .into = oneMileButton},
      {.name = "Command3", .kind = Button, .caption = "5K", .place = {5040, 3948, 492, 480}, .into = fiveKButton},
      {.name = "Command5", .kind = Button, .caption = "10K", .place = {5544, 3948, 492, 480}, .into = tenKButton},
      {.name = "Command6", .kind = Button, .caption = "Half", .place = {6048, 3948, 576, 480},
       .into = halfMarathonButton},
      {.name = "Command8", .kind = Button, .caption = "Full", .place = {6660, 3945, 576, 480}, .into = marathonButton},
      {.name = "PICbtn7", .kind = Button, .caption = "View Statistics", .place = {60, 4500, 2256, 648},
       .into = viewStatisticsButton},
      {.name = "Command2", .kind = Button, .caption = "Cancel", .place = {2880, 4455, 1770, 645}, .into = cancelButton},
      {.name = "Command1", .kind = Button, .caption = "Save Entry", .place = {4680, 4455, 2592, 648},
       .into = saveEntryButton},
  };
  // The button pointers start null and are filled through the .into slots, so the wiring and the
  // connects below have to come after this call.
  makeControls(Layout::Add, captionPanels, own);
  wireControls({.unitSuffixes = {".", " mi.", " min.", " sec."},
                .enterLeavesMinutes = true,
                .runNumberPassesTo = commentBox,
                .tabAfterComment = {todayButton, yesterdayButton, twoDaysAgoButton, oneMileButton, fiveKButton,
                                    tenKButton, halfMarathonButton, marathonButton, cancelButton,
                                    viewStatisticsButton, saveEntryButton}});

  connect(todayButton, &QPushButton::clicked, this, [this] { quickDate(0); });
  connect(yesterdayButton, &QPushButton::clicked, this, [this] { quickDate(1); });
  connect(twoDaysAgoButton, &QPushButton::clicked, this, [this] { quickDate(2); });
  // Must keep the order of kRaces, since index k pairs a button with its distance. A race added
  // there needs a button here, or its element stays null.
  const std::array<QPushButton*, kRaces.size()> raceButtons = {oneMileButton, fiveKButton, tenKButton,
                                                                halfMarathonButton, marathonButton};
  for (std::size_t k = 0; k < kRaces.size(); ++k) {
    const RaceDistance race = kRaces[k];
    // race is captured by value because the local is gone when the click comes. Both distance
    // boxes are rewritten, so no tenths from an earlier choice remain.
    connect(raceButtons[k], &QPushButton::clicked, this, [this, race] {
      milesBox->setText(QString::fromStdString(NumToText(std::int32_t{race.wholeMiles})));
      tenthsBox->setText(QString::fromStdString(NumToText(std::int32_t{race.tenths})));
    });
  }

  SizeWindowTw(this, this, 7500, 5235, false);
  load();
}

// Runs after the window has its size, on which the centring depends.
void AddRunWindow::load() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

void AddRunWindow::openForNewRun(QWidget* mainWindow) {
  const RunLog& runs = runs_;
  // The table needs the slot of the new run; a full log is never overwritten.
  if (runs.runCount() >= kMaxRuns) {
    MsgBox(mainWindow,
           QStringLiteral("The run log already holds %1 runs, the most it can keep. Delete a run before adding a "
                          "new one.")
               .arg(kMaxRuns),
           BoxStyle::Exclamation);
    return;
  }
  // Slots count from 1: with 41 runs in the log the box shows 42.
  runNumberBox->setText(QString::fromStdString(NumToText(std::int32_t{runs.runCount() + 1})));
  // Only the kind and the comment start afresh; the date, distance and time boxes are not touched
  // here.
  trainingOption->setChecked(true);
  commentBox->clear();
  ShowWindow(this);
  raise();
  activateWindow();
  monthBox->setFocus(Qt::OtherFocusReason);
  // Hidden last, so that one of the two windows is on the screen throughout.
  mainWindow->hide();
}

// Goes back by calendar days, so borders come out right: one day before 1 March 2023 is 28
// February 2023.
void AddRunWindow::quickDate(int daysAgo) {
  QDate d = Today().addDays(-daysAgo);
  // The names are indexed by the month number itself, 1 to 12, without subtracting 1.
  monthBox->setText(QString::fromStdString(picks_.monthNames[static_cast<std::size_t>(d.month())]));
  dayBox->setText(QString::fromStdString(NumToText(std::int32_t{d.day()})));
  yearBox->setText(QString::fromStdString(NumToText(std::int32_t{d.year()})));
}

void AddRunWindow::saveEntry() {
  BoxReading reading;
  if (!readForSaving(reading)) return;
  // The number is the one the hand-over gave; anything else would overwrite a run.
  // A new run is run in the default shoe.
  const std::int64_t shoe = store_ && store_->isOpen() ? store_->defaultShoe().value_or(Shoe{}).id : 0;
  // Measured before the run is added, so that giveShoe can compare the shoe's miles without and
  // with it.
  const double before = milesOnShoe(shoe);
  // With 41 runs in the log only number 42 gets as far as add. After either refusal the window
  // stays open with its boxes as typed.
  if (reading.number != runs_.runCount() + 1 || !runs_.add(reading.run)) {
    MsgBox(this, QStringLiteral("The run number no longer follows the last run. Please press Cancel and add the run again."),
           BoxStyle::Exclamation);
    return;
  }
  returnToList();
  // The run has to be in the log by now, because the new total is counted from the log.
  giveShoe(reading.run, shoe, before);
}

}  // namespace stw
