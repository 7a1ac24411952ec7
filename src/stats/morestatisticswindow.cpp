/*
 * Shows how often the user runs, as four sentences with a read-only box in each. The constructor
 * describes the controls in one table, from which BuildControls makes them, and then wires the
 * Continue button and the Escape key to the same way out. computeRunFrequency picks the reference
 * run, gets the figures from the free function in stw and opens the window only once the boxes are
 * filled. The window can be used again, as the figures are worked out afresh on each call.
 */
#include "stats/morestatisticswindow.h"

#include "platform/controltable.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "stats/frequency.h"
#include "stats/noruns.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace stw {

// runs_ is a reference, not a copy: the log must outlive this window, and changes to it show in
// the next computeRunFrequency.
MoreStatisticsWindow::MoreStatisticsWindow(QWidget* parent, const RunLog& runs) : QDialog(parent), runs_(runs) {
  setObjectName(QStringLiteral("More"));
  setWindowTitle(QStringLiteral("Run Frequency"));
  // exec() makes a dialog modal by itself; this keeps it modal if it is opened with show() as
  // well.
  setModal(true);
  GiveKeyboardBackOnHide(this);
  setFont(ClassicFont("MS Sans Serif", 8.25));
  using enum ControlKind;
  // A row is a sentence around its figure. The average needs room for fifteen
  // digits, so its field is wider than the counts'.
  const ControlSpec controls[] = {
      {.name = "Label1", .kind = Label, .caption = "You have run", .place = {120, 105, 1080, 330},
       .into = pastWeekLabel,
       .buddy = "Text1"},
      {.name = "Text1", .kind = Box, .accessibleName = "Runs in the past 7 days", .place = {1260, 105, 540, 330},
       .into = pastWeekBox,
       .readOnly = true},
      {.name = "Label2", .kind = Label, .caption = "of the past 7 days!", .place = {1890, 105, 1800, 330},
       .into = pastWeekEndLabel},
      {.name = "Label3", .kind = Label, .caption = "You have run", .place = {120, 735, 1080, 330},
       .into = thisMonthLabel,
       .buddy = "Text2"},
      {.name = "Text2", .kind = Box, .accessibleName = "Days run this month", .place = {1260, 735, 540, 330},
       .into = thisMonthBox,
       .readOnly = true},
      {.name = "Label4", .kind = Label, .caption = "days this month!", .place = {1890, 735, 1800, 330},
       .into = thisMonthEndLabel},
      {.name = "Label5", .kind = Label, .caption = "You have run", .place = {120, 1260, 1080, 330},
       .into = thisYearLabel,
       .buddy = "Text3"},
      {.name = "Text3", .kind = Box, .accessibleName = "Days run this year", .place = {1260, 1260, 540, 330},
       .into = thisYearBox,
       .readOnly = true},
      {.name = "Label6", .kind = Label, .caption = "days this year!", .place = {1890, 1260, 1800, 330},
       .into = thisYearEndLabel},
      {.name = "Label7", .kind = Label, .caption = "You have run on the average every ",
       .place = {120, 1785, 2640, 330}, .into = averageGapLabel,
       .buddy = "Text4"},
      {.name = "Text4", .kind = Box, .accessibleName = "Average days between runs", .place = {2820, 1785, 1680, 330},
       .into = averageGapBox,
       .readOnly = true},
      {.name = "Label8", .kind = Label, .caption = "days!", .place = {4590, 1785, 1800, 330},
       .into = averageGapEndLabel},
      {.name = "Command1", .kind = Button, .caption = "Continue", .place = {4320, 4800, 1812, 732},
       .into = continueButton,
       .isDefault = true},
  };
  // continueButton is null until this call has run, so both connections below must come after it.
  BuildControls(this, controls);
  connect(continueButton, &QPushButton::clicked, this, &MoreStatisticsWindow::accept);
  // Sends Escape through the button, so the window closes by accept() and not by the reject() that
  // QDialog ties to that key.
  connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, continueButton, &QPushButton::click);

  // Leaves room around the controls: the last label ends at 4590 + 1800 = 6390 of 6540 twips
  // across, and the button at 4800 + 732 = 5532 of 6060 down.
  SizeWindowTw(this, this, 6540, 6060, false);
  // Comes after the sizing, because centring depends on the window's size.
  load();
}

void MoreStatisticsWindow::load() {
  // A minimized, maximized or full-screen window is not moved.
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
  SetGreyBackground(this);
}

void MoreStatisticsWindow::computeRunFrequency(int selectedSlot, int entryCount) {
  // Messages go to the statistics window, since this one is still hidden when they are shown.
  QWidget* caller = parentWidget();
  const int n = ReferenceRun(selectedSlot, entryCount);
  // Leaves before the boxes are touched, so they keep the text of an earlier call.
  if (n < 1) {
    MsgBox(caller, QString::fromLatin1(kNoRunsYetText), BoxStyle::Information);
    return;
  }
  // Without stw:: a reader could take this for the method, whose name differs only in its first
  // letter.
  FrequencyOutcome outcome = stw::ComputeRunFrequency(runs_, n);
  // The outcome names the first slot that could not be read, and the message passes it on so that
  // the user knows which run to correct.
  if (!outcome.figures) {
    MsgBox(caller,
           QStringLiteral("Run %1 is dated \"%2\", which cannot be read as a date, so how often you run cannot be "
                          "worked out. Correct the run's date in the edit window and try again.")
               .arg(outcome.unreadableSlot)
               .arg(FromCp1252(outcome.unreadableDate)),
           BoxStyle::Exclamation);
    return;
  }
  pastWeekBox->setText(FromCp1252(outcome.figures->text1));
  thisMonthBox->setText(FromCp1252(outcome.figures->text2));
  thisYearBox->setText(FromCp1252(outcome.figures->text3));
  averageGapBox->setText(FromCp1252(outcome.figures->text4));
  // Waits here until the window closes. The result is not used, so it makes no difference to the
  // caller how it was closed.
  exec();
}

}  // namespace stw
