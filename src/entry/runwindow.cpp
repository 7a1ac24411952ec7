/*
 * Holds what the entry and edit windows share: the controls, their wiring, the reading of the
 * boxes and the ways out. A derived constructor calls makeControls and then wireControls, which
 * uses the pointers filled by the first. Picks from the lists only change the texts in the boxes;
 * saving and statistics both turn those texts into a record through boxTexts and ReadRunBoxes.
 * Saving goes through the derived saveEntry, statistics leave as a signal, and Cancel, Escape and
 * closing all end in returnToList.
 */
#include "entry/runwindow.h"

#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/picklist.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "store/shoetotals.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <vector>

namespace stw {

// Has no parent widget, so the window stays up when the main window is hidden.
RunWindow::RunWindow(RunLog& runs, const PickLists& picks, std::function<void()> warnIncompleteDate,
                     const char* name, const QString& title)
    : QWidget(nullptr), runs_(runs), picks_(picks), warnIncompleteDate_(std::move(warnIncompleteDate)) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(title);
  setFont(ClassicFont("MS Sans Serif", 8.25));
  SetGreyBackground(this);
}

// Turns each shared row into a ControlSpec for the chosen layout, appends the window's own
// controls and builds them all in one call. captions must be long enough for the row indexes,
// which reach 6 in the entry window and 10 in the edit window.
void RunWindow::makeControls(Layout layout, std::span<QLabel*> captions, std::span<const ControlSpec> own) {
  using enum ControlKind;
  // The controls both windows have, in the order they are made, each with its
  // place in the entry window and in the edit window.
  struct Row {
    const char* name;
    ControlKind kind;
    const char* text;  // a panel's or option's caption; what a screen reader calls a list or box
    // Left empty for the numbered captions, whose slot is found by index in the loop below.
    ControlSlot into;
    TwipsRect inAdd, inEdit;
    // Set both or neither: the loop tests addIndex alone before it uses either one.
    int addIndex = -1, editIndex = -1;  // of a caption element
    const char* editName = nullptr;     // where the edit window spells the name its own way
  };
  const Row rows[] = {
      {"SSPanel4", Panel, " DISTANCE ", distancePanel, {3780, 0, 900, 345}, {3744, 72, 900, 345}},
      {"SSPanel5", Panel, " TIME ", timePanel, {5964, 0, 480, 345}, {5976, 72, 480, 345}},
      {"SSPanel1", Panel, " Month ", monthPanel, {504, 168, 540, 270}, {120, 240, 540, 270}},
      {"SSPanel2", Panel, " Day ", dayPanel, {1596, 168, 375, 270}, {1560, 240, 375, 270}},
      {"SSPanel3", Panel, " Year ", yearPanel, {2520, 168, 420, 270}, {2280, 240, 420, 270}},
      {"SSPanel6", Panel, " MILES ", {}, {3444, 420, 570, 270}, {3528, 504, 570, 270}, 0, 8},
      {"SSPanel6", Panel, " TENTHS ", {}, {4284, 420, 750, 270}, {4320, 480, 750, 270}, 1, 7},
      {"SSPanel6", Panel, " MINUTES ", {}, {5292, 420, 825, 270}, {5280, 480, 825, 270}, 2, 5},
      {"SSPanel6", Panel, " SECONDS ", {}, {6384, 420, 870, 270}, {6360, 480, 870, 270}, 4, 4},
      {"List1", List, "Month list", monthList, {168, 504, 1350, 1815}, {144, 648, 1425, 1815}},
      {"List2", List, "Day list", dayList, {1596, 504, 690, 1815}, {1656, 648, 690, 1815}},
      {"List3", List, "Year list", yearList, {2352, 504, 855, 1815}, {2448, 648, 855, 1815}},
      {"List6", List, "Miles list", milesList, {3444, 756, 855, 1560}, {3528, 864, 855, 1560}},
      {"List7", List, "Tenths list", tenthsList, {4368, 756, 855, 1560}, {4464, 864, 855, 1560}},
      {"List4", List, "Minutes list", minutesList, {5460, 756, 855, 1560}, {5400, 864, 855, 1560}},
      {"List5", List, "Seconds list", secondsList, {6384, 756, 855, 1560}, {6336, 864, 855, 1560}},
      {"Text2", Box, "Month", monthBox, {168, 2520, 1368, 372}, {144, 2664, 1452, 372}},
      {"Text3", Box, "Day", dayBox, {1596, 2520, 732, 372}, {1656, 2664, 732, 372}},
      {"Text4", Box, "Year", yearBox, {2352, 2520, 852, 372}, {2448, 2664, 852, 372}},
      {"Text7", Box, "Miles", milesBox, {3444, 2520, 852, 372}, {3528, 2664, 852, 372}},
      {"Text8", Box, "Tenths", tenthsBox, {4368, 2520, 852, 372}, {4464, 2664, 852, 372}},
      {"Text5", Box, "Minutes", minutesBox, {5460, 2520, 852, 372}, {5400, 2664, 852, 372}},
      {"Text6", Box, "Seconds", secondsBox, {6384, 2520, 852, 372}, {6336, 2664, 852, 372}},
      {"Option2", Option, "RACE", raceOption, {2016, 3024, 852, 264}, {2232, 3240, 852, 264}},
      {"Option3", Option, "TRAINING", trainingOption, {3024, 3024, 1356, 264}, {3240, 3240, 1356, 264}, -1, -1,
       "option3"},
      {"SSPanel6", Panel, "RUN NUMBER ", {}, {5160, 3030, 1155, 270}, {5160, 3240, 1155, 270}, 6, 9},
      {"Text9", Box, "Run Number", runNumberBox, {6420, 3000, 855, 360}, {6420, 3180, 615, 375}},
      {"SSPanel6", Panel, " COMMENT ", {}, {90, 3120, 915, 270}, {180, 3360, 915, 270}, 5, 10},
      {"Text1", Box, "Comment", commentBox, {120, 3450, 7128, 420}, {144, 3672, 6975, 300}},
  };
  const bool edit = layout == Layout::Edit;
  std::vector<ControlSpec> table;
  table.reserve(std::size(rows) + own.size());
  for (const Row& row : rows) {
    ControlSpec& control = table.emplace_back(ControlSpec{
        .name = edit && row.editName ? row.editName : row.name,
        .kind = row.kind,
        .place = edit ? row.inEdit : row.inAdd,
        .into = row.into,
    });
    if (row.kind == List || row.kind == Box)
      control.accessibleName = row.text;
    else
      control.caption = row.text;
    if (row.kind == Panel) control.wordWrap = true;  // a two-line panel such as " QUICK ENTRY "
    // The same caption has a different number in each window, so its slot can be chosen only here:
    // " MILES " is element 0 in the entry window and 8 in the edit window.
    if (row.addIndex >= 0) {
      control.index = edit ? row.editIndex : row.addIndex;
      control.into = captions[static_cast<std::size_t>(control.index)];
    }
  }
  table.insert(table.end(), own.begin(), own.end());
  BuildControls(this, table);
}

// A pick replaces the whole text of the box: an item "30" with the suffix " min." gives "30 min.",
// of which the reading takes the leading number. The suffix is captured by value, as the caller's
// string may be a temporary.
void RunWindow::connectPick(PickList* list, QLineEdit* box, const QString& suffix) {
  connect(list, &PickList::picked, this,
          [box, suffix](QListWidgetItem* item) { box->setText(item->text() + suffix); });
}

void RunWindow::chainEnter(QLineEdit* box, QWidget* next) {
  connect(box, &QLineEdit::returnPressed, this, [next] { next->setFocus(Qt::OtherFocusReason); });
}

// Each setTabOrder call places one widget after another, so the pairs are linked from front to
// back.
void RunWindow::chainTabOrder(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* w : order) {
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
}

// Needs every control to exist, the window's own buttons included, and is meant to run once per
// window: a second call would double the connections, and a click on Save Entry would then save
// twice.
void RunWindow::wireControls(const Wiring& wiring) {
  chainTabOrder({monthBox, dayBox, yearBox, milesBox, tenthsBox, minutesBox, secondsBox, raceOption, trainingOption,
               commentBox});
  QWidget* last = commentBox;
  for (QWidget* next : wiring.tabAfterComment) {
    setTabOrder(last, next);
    last = next;
  }
  // The lists and the run-number box come last, so Tab goes from the boxes to the buttons without
  // stopping at each list.
  for (QWidget* next : std::initializer_list<QWidget*>{monthList, dayList, yearList, milesList, tenthsList,
                                                      minutesList, secondsList, runNumberBox}) {
    setTabOrder(last, next);
    last = next;
  }

  connectPick(monthList, monthBox, QString());
  connectPick(dayList, dayBox, QString());
  connectPick(yearList, yearBox, QString());
  // The order must match unitSuffixes. In the entry window miles take "." and tenths " mi.", so
  // picks of 5 and 3 read "5." and "3 mi." side by side.
  const std::array<std::pair<PickList*, QLineEdit*>, 4> units = {
      {{milesList, milesBox}, {tenthsList, tenthsBox}, {minutesList, minutesBox}, {secondsList, secondsBox}}};
  for (std::size_t k = 0; k < units.size(); ++k)
    connectPick(units[k].first, units[k].second, QString::fromLatin1(wiring.unitSuffixes[k]));

  chainEnter(monthBox, dayBox);
  chainEnter(dayBox, yearBox);
  chainEnter(yearBox, milesBox);
  chainEnter(milesBox, tenthsBox);
  chainEnter(tenthsBox, minutesBox);
  if (wiring.enterLeavesMinutes) chainEnter(minutesBox, secondsBox);
  chainEnter(secondsBox, commentBox);
  // Enter here only moves the focus to the button; nothing is saved until the button itself is
  // pressed.
  chainEnter(commentBox, saveEntryButton);
  // The run-number box passes the focus straight on.
  runNumberTarget_ = wiring.runNumberPassesTo;
  // The number names the slot that saving writes to, so it is set by the code and not by typing.
  runNumberBox->setReadOnly(true);
  runNumberBox->installEventFilter(this);

  // saveEntry is virtual, so the click reaches the derived window's version.
  connect(saveEntryButton, &QPushButton::clicked, this, &RunWindow::saveEntry);
  connect(viewStatisticsButton, &QPushButton::clicked, this, &RunWindow::viewStatistics);
  connect(cancelButton, &QPushButton::clicked, this, &RunWindow::returnToList);
  // Escape leaves as Cancel does, from whichever box has the focus.
  connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, cancelButton, &QPushButton::click);
}

// Collects the texts without judging them. A month or comment that does not fit the code page
// arrives as an empty optional, which ReadRunBoxes turns into a message.
RunBoxTexts RunWindow::boxTexts() const {
  RunBoxTexts b;
  b.month = ToCp1252(monthBox->text());
  b.day = dayBox->text().toStdString();
  b.year = yearBox->text().toStdString();
  b.minutes = minutesBox->text().toStdString();
  b.seconds = secondsBox->text().toStdString();
  b.miles = milesBox->text().toStdString();
  b.tenths = tenthsBox->text().toStdString();
  b.comment = ToCp1252(commentBox->text());
  b.race = raceOption->isChecked();
  b.number = runNumberBox->text().toStdString();
  return b;
}

// Overwrites reading as a whole. On false the problem has already been reported, so callers just
// return and the boxes keep their texts.
bool RunWindow::readForSaving(BoxReading& reading) {
  reading = ReadRunBoxes(boxTexts(), BoxPurpose::Save);
  // This problem comes without a message text, so it goes to the callback and not to MsgBox.
  if (reading.problem == BoxProblem::MissingDate) {
    warnIncompleteDate_();
    return false;
  }
  if (reading.problem != BoxProblem::None) {
    MsgBox(this, QString::fromStdString(reading.message), BoxStyle::Exclamation);
    return false;
  }
  return true;
}

// Sends the run as typed, without storing it. The Statistics purpose lets an incomplete date
// through, but a number out of range is still refused.
void RunWindow::viewStatistics() {
  BoxReading reading = ReadRunBoxes(boxTexts(), BoxPurpose::Statistics);
  if (reading.problem != BoxProblem::None) {
    MsgBox(this, QString::fromStdString(reading.message), BoxStyle::Exclamation);
    return;
  }
  // The limit is kMaxRuns and not the run count, because a new run's slot lies one past the last:
  // 42 when 41 runs are logged.
  if (reading.number < 1 || reading.number > kMaxRuns) return;
  Q_EMIT statisticsRequested(reading.number, reading.run);
}

// The signal goes out before the hiding, so its receiver can show the main window while this one
// is still visible.
void RunWindow::returnToList() {
  Q_EMIT returnedToMainWindow();
  hide();
}

bool RunWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == runNumberBox && event->type() == QEvent::FocusIn && runNumberTarget_) {
    // Returning true keeps the event from the number box, which therefore never acts on the focus
    // it was given.
    runNumberTarget_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Counts the log as it stands at the call, so the miles before a change must be asked for before
// the log is changed.
double RunWindow::milesOnShoe(std::int64_t shoe) const {
  if (!store_ || !store_->isOpen() || shoe == 0) return 0;
  return MilesOnShoe(runs_.runs(), store_->runShoes(), shoe);
}

// Call after the log has taken the run, with milesBefore measured ahead of that change. Without an
// open store nothing is recorded or announced.
void RunWindow::giveShoe(const RunRecord& run, std::int64_t shoe, double milesBefore) {
  if (!store_ || !store_->isOpen()) return;
  const std::string key = RunKeyOf(run);
  // A run without a stored shoe counts as 0, so choosing none for it writes nothing, while
  // choosing none for a run that had a shoe passes 0 to the store.
  if (store_->shoeOf(key).value_or(0) != shoe && !store_->setShoes({{key, shoe}})) {
    MsgBox(this, QStringLiteral("The run was saved, but its shoe could not be: %1.")
                     .arg(QString::fromStdString(store_->error())),
           BoxStyle::Exclamation);
    return;
  }
  if (shoe == 0) return;
  // The second total is taken here, once both the log and the store hold the change; a notice is
  // sent only if the two totals call for one.
  for (const Shoe& s : store_->shoes())
    if (s.id == shoe)
      if (auto notice = PastLimitNotice(s, milesBefore, milesOnShoe(shoe)))
        Q_EMIT shoeNotice(QString::fromStdString(*notice));
}

// The window lives as long as the program, so closing it is leaving it: its
// lists keep their entries and the main window comes back.
void RunWindow::closeEvent(QCloseEvent* event) {
  // An accepted event would let Qt hide the window itself; ignoring it leaves that to
  // returnToList, after its signal.
  event->ignore();
  returnToList();
}

}  // namespace stw
