/*
 * Lists the shoes with their totals and edits one shoe at a time in the fields below the table.
 * listShoes works out the totals and fills the table so that row r shows totals_[r]; picking a row
 * copies that shoe into the fields, and saving writes the fields to the store, lists again and
 * picks the saved row. shown_ ties the steps together: it holds the id of the shoe in the fields,
 * or 0 for a new one, and so decides whether a save adds or changes. A change in the run log only
 * sets a flag, which the next listing acts on.
 */
#include "stats/shoeswindow.h"

#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/controltable.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/pointer.h"
#include "platform/rowtable.h"
#include "platform/twips.h"
#include "runlog/runlogwatch.h"
#include "store/storefile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

#include <cmath>

namespace stw {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString Miles(double miles) { return Text(MilesText(miles)); }

// Rounds to whole seconds once, before splitting, so a carry reaches every part: 3599.6 becomes
// 3600 and reads 1:00:00, not 0:59:60. Hours are not padded and may pass 24.
QString Duration(double seconds) {
  const long long whole = std::llround(seconds);
  return QStringLiteral("%1:%2:%3")
      .arg(whole / 3600)
      .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// What the last column says of a shoe; a shoe past its limit says it in words,
// so a screen reader hears it as well as the colour shows it.
QString StateOf(const ShoeTotals& t) {
  // The words can occur together, as in "past its limit, default"; a shoe with none of them gets
  // an empty cell.
  QStringList words;
  if (t.pastLimit) words << QStringLiteral("past its limit");
  if (t.shoe.retired) words << QStringLiteral("retired");
  if (t.shoe.isDefault) words << QStringLiteral("default");
  return words.join(QStringLiteral(", "));
}

}  // namespace

ShoesWindow::ShoesWindow(RunLog& runs, Store& store) : QWidget(nullptr), runs_(runs), store_(store) {
  setObjectName(QStringLiteral("Shoes"));
  setWindowTitle(QStringLiteral("Stridewise - Shoes"));
  setFont(ClassicFont("MS Sans Serif", 8.25));
  createControls();
  // Only marks the totals as out of date, so a burst of log changes costs nothing until the shoes
  // are next listed.
  connect(new RunLogWatch(runs, this), &RunLogWatch::changed, this, [this] { logChanged_ = true; });
  SetGreyBackground(this);
  SizeWindowTw(this, this, 9720, 6600, false);
  FixWindowSize(this);
}

void ShoesWindow::createControls() {
  using enum ControlKind;
  const ControlSpec top[] = {
      {.name = "Label1", .kind = Label, .caption = "&Shoes and the miles on them:", .place = {120, 120, 6000, 255},
       .into = shoesLabel, .navy = true},
  };
  BuildControls(this, top);
  shoesTable = new QTableWidget(this);
  SetUpRowTable(shoesTable, QStringLiteral("ShoesTable"), QStringLiteral("Shoes"),
                {QStringLiteral("Shoe"), QStringLiteral("Brand and model"), QStringLiteral("First worn"),
                 QStringLiteral("Runs"), QStringLiteral("Miles"), QStringLiteral("Time"), QStringLiteral("Last 30 days"),
                 QStringLiteral("To retirement"), QStringLiteral("State")});
  // Lets Tab leave the table for the name field instead of stepping through its cells.
  shoesTable->setTabKeyNavigation(false);
  // Widths set once: measuring every cell of every row at each opening would
  // cost more than the totals themselves.
  const int widths[] = {1200, 1380, 1020, 540, 660, 780, 1080, 1080};
  // Eight widths serve nine columns: they add up to 7740 of the table's 9360 twips, and the State
  // column stretches over what is left.
  for (int c = 0; c < static_cast<int>(std::size(widths)); ++c) shoesTable->setColumnWidth(c, Twips(widths[c]));
  shoesTable->horizontalHeader()->setStretchLastSection(true);
  shoesTable->verticalHeader()->setDefaultSectionSize(shoesTable->fontMetrics().height() + 4);
  PlaceTw(shoesTable, 120, 420, 9360, 3000);
  shoesLabel->setBuddy(shoesTable);

  const ControlSpec fields[] = {
      {.name = "Label2", .kind = Label, .caption = "&Name:", .place = {120, 3600, 1200, 255}, .into = nameLabel,
       .navy = true},
      {.name = "NameBox", .kind = Box, .accessibleName = "Name", .place = {1380, 3540, 3000, 315}, .into = nameBox},
      {.name = "Label3", .kind = Label, .caption = "&Brand and model:", .place = {4560, 3600, 1500, 255},
       .into = modelLabel, .navy = true},
      {.name = "ModelBox", .kind = Box, .accessibleName = "Brand and model", .place = {6120, 3540, 3360, 315},
       .into = modelBox},
      {.name = "Label4", .kind = Label, .caption = "&First worn:", .place = {120, 4020, 1200, 255},
       .into = firstWornLabel, .navy = true},
      {.name = "FirstWornBox", .kind = Box, .accessibleName = "First worn, year-month-day",
       .place = {1380, 3960, 1500, 315}, .into = firstWornBox},
      {.name = "Label5", .kind = Label, .caption = "Retire &at (miles):", .place = {4560, 4020, 1500, 255},
       .into = retireLabel, .navy = true},
  };
  BuildControls(this, fields);
  firstWornBox->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
  retireBox = new QDoubleSpinBox(this);
  retireBox->setObjectName(QStringLiteral("RetireBox"));
  retireBox->setAccessibleName(QStringLiteral("Retirement distance in miles"));
  // The range must be set before the value: a new QDoubleSpinBox stops at 99.99 and would cut 400
  // down to that. Values from showShoe are held to this range and to one decimal as well.
  retireBox->setRange(1, 99999);
  retireBox->setDecimals(1);
  retireBox->setValue(400);
  PlaceTw(retireBox, 6120, 3960, 1200, 315);
  retireLabel->setBuddy(retireBox);

  const ControlSpec rest[] = {
      {.name = "RetiredCheck", .kind = Check, .caption = "&Retired", .place = {1380, 4440, 1500, 285},
       .into = retiredCheck},
      {.name = "DefaultCheck", .kind = Check, .caption = "&Default for new runs", .place = {4560, 4440, 2400, 285},
       .into = defaultCheck},
      {.name = "Label6", .kind = Label, .caption = "N&ote:", .place = {120, 4920, 1200, 255}, .into = noteLabel,
       .navy = true},
      {.name = "NoteBox", .kind = Box, .accessibleName = "Note", .place = {1380, 4860, 8100, 315}, .into = noteBox},
      {.name = "Command1", .kind = Button, .caption = "Ne&w Shoe", .place = {4440, 5460, 1560, 375},
       .into = newButton},
      {.name = "Command2", .kind = Button, .caption = "Sa&ve Shoe", .place = {6180, 5460, 1560, 375},
       .into = saveButton},
      {.name = "Command3", .kind = Button, .caption = "&Close", .place = {7920, 5460, 1560, 375},
       .into = closeButton},
  };
  BuildControls(this, rest);
  nameLabel->setBuddy(nameBox);
  modelLabel->setBuddy(modelBox);
  firstWornLabel->setBuddy(firstWornBox);
  noteLabel->setBuddy(noteBox);
  // Tab follows the fields as they read, the spin box made apart from its row.
  setTabOrder(shoesTable, nameBox);
  // Each pair starts with the widget the last one ended on, because setTabOrder puts its second
  // widget right after its first; a new field has to be linked into this chain on both sides.
  setTabOrder(nameBox, modelBox);
  setTabOrder(modelBox, firstWornBox);
  setTabOrder(firstWornBox, retireBox);
  setTabOrder(retireBox, retiredCheck);
  setTabOrder(retiredCheck, defaultCheck);
  setTabOrder(defaultCheck, noteBox);
  setTabOrder(noteBox, newButton);
  setTabOrder(newButton, saveButton);
  setTabOrder(saveButton, closeButton);

  // The row is -1 when the table loses its current cell, which showShoe ignores.
  connect(shoesTable, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { showShoe(row); });
  // Dropping the current cell as well as the selection makes a later click on the same row count
  // as a change, so its shoe fills the fields again. The fields are cleared last, once the table
  // has settled.
  connect(newButton, &QPushButton::clicked, this, [this] {
    shoesTable->clearSelection();
    shoesTable->setCurrentCell(-1, -1);
    clearFields();
    nameBox->setFocus(Qt::OtherFocusReason);
  });
  connect(saveButton, &QPushButton::clicked, this, &ShoesWindow::saveShoe);
  connect(closeButton, &QPushButton::clicked, this, &ShoesWindow::close);
  connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, closeButton, &QPushButton::click);
}

void ShoesWindow::openFromMainWindow(QWidget* mainWindow) {
  {
    HourglassScope hourglass;
    listShoes();
    // No shoe picked: the fields wait for a new one until one is.
    shoesTable->setCurrentCell(-1, -1);
    // Comes after listShoes, since the default tick depends on whether totals_ is empty.
    clearFields();
  }
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
  ShowWindow(this);
  if (mainWindow) mainWindow->hide();
}

void ShoesWindow::listShoes() {
  const QDate today = Today();
  const long long day = DayNumber(today.year(), today.month(), today.day());
  // All three must match for the old totals to stand. The day counts because the last 30 days move
  // on at midnight even when no run or shoe has changed. logChanged_ starts true, so the first
  // call always works the totals out.
  if (!logChanged_ && storeChanges_ == store_.changeCount() && totalsDay_ == day) return;
  totals_ = TotalShoes(runs_.runs(), store_.shoes(), store_.runShoes(), day);
  logChanged_ = false;
  storeChanges_ = store_.changeCount();
  totalsDay_ = day;
  // Changing the rows can move the current cell, and the signal for that would run showShoe,
  // overwriting the fields and shown_. saveShoe needs shown_ unchanged to find its row afterwards.
  const QSignalBlocker quiet(shoesTable);
  shoesTable->setRowCount(static_cast<int>(totals_.size()));
  for (int r = 0; r < static_cast<int>(totals_.size()); ++r) {
    const ShoeTotals& t = totals_[static_cast<std::size_t>(r)];
    // milesLeft is negative past the limit, so its sign is turned: -12.5 shows as the text for
    // 12.5 miles followed by "past".
    const QString left = t.pastLimit ? Miles(-t.milesLeft) + QStringLiteral(" past") : Miles(t.milesLeft);
    const QStringList cells = {Text(t.shoe.name), Text(t.shoe.model), Text(t.shoe.firstWorn), QString::number(t.runs),
                               Miles(t.miles), Duration(t.seconds), Miles(t.last30Miles), left, StateOf(t)};
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (t.pastLimit) {
        QFont bold = shoesTable->font();
        bold.setBold(true);
        item->setFont(bold);
        item->setForeground(QColor(128, 0, 0));
      }
      // The table takes ownership of the item and deletes the one it replaces, so filling the rows
      // again leaks nothing.
      shoesTable->setItem(r, c, item);
    }
  }
}

void ShoesWindow::showShoe(int row) {
  if (row < 0 || row >= static_cast<int>(totals_.size())) return;
  const Shoe& shoe = totals_[static_cast<std::size_t>(row)].shoe;
  // From here a save changes this shoe instead of adding one.
  shown_ = shoe.id;
  nameBox->setText(Text(shoe.name));
  modelBox->setText(Text(shoe.model));
  firstWornBox->setText(Text(shoe.firstWorn));
  retireBox->setValue(shoe.retireMiles);
  retiredCheck->setChecked(shoe.retired);
  defaultCheck->setChecked(shoe.isDefault);
  noteBox->setText(Text(shoe.note));
}

void ShoesWindow::clearFields() {
  // Id 0 makes the next save add a shoe.
  shown_ = 0;
  nameBox->clear();
  modelBox->clear();
  firstWornBox->clear();
  retireBox->setValue(400);
  retiredCheck->setChecked(false);
  // The first pair is the default unless the user says otherwise.
  defaultCheck->setChecked(totals_.empty());
  noteBox->clear();
}

// Checks the fields before it opens the store, so a missing name or a bad date neither opens nor
// makes one. Each early return leaves the fields as typed, ready for another try.
void ShoesWindow::saveShoe() {
  Shoe shoe;
  shoe.id = shown_;
  shoe.name = nameBox->text().trimmed().toStdString();
  shoe.model = modelBox->text().trimmed().toStdString();
  shoe.retireMiles = retireBox->value();
  shoe.retired = retiredCheck->isChecked();
  shoe.isDefault = defaultCheck->isChecked();
  shoe.note = noteBox->text().toStdString();
  if (shoe.name.empty()) {
    MsgBox(this, QStringLiteral("Give the shoe a name."), BoxStyle::Exclamation);
    nameBox->setFocus(Qt::OtherFocusReason);
    return;
  }
  const QString worn = firstWornBox->text().trimmed();
  if (!worn.isEmpty()) {
    const QDate date = QDate::fromString(worn, Qt::ISODate);
    // Qt's ISO parsing can accept a date with more text after it, such as 2024-05-01T10:00; the
    // length check keeps the stored text to the ten characters of the date. An empty box is
    // allowed and leaves firstWorn as a new Shoe has it.
    if (!date.isValid() || worn.size() != 10) {
      MsgBox(this, QStringLiteral("The date first worn is a year, a month and a day, as 2024-05-01."),
             BoxStyle::Exclamation);
      firstWornBox->setFocus(Qt::OtherFocusReason);
      return;
    }
    shoe.firstWorn = worn.toStdString();
  }
  const StoreOpening opening = OpenProgramStore(store_);
  // A report does not by itself stop the save; only a store that is not open does.
  if (!opening.report.isEmpty()) MsgBox(this, opening.report, BoxStyle::Exclamation);
  if (!opening.open) return;
  bool saved = false;
  if (shoe.id == 0) {
    const auto id = store_.addShoe(shoe);
    saved = id.has_value();
    // Keeping the new id means a second press of Save changes this shoe rather than adding a twin.
    // After a failure shown_ stays 0, so the next try adds again.
    if (id) shown_ = *id;
  } else {
    saved = store_.changeShoe(shoe);
  }
  if (!saved) {
    MsgBox(this, QStringLiteral("The shoe could not be saved: %1.").arg(Text(store_.error())), BoxStyle::Exclamation);
    return;
  }
  listShoes();
  // The shoe is looked up by id because its row may differ after the new listing. Moving the
  // current cell there runs showShoe, which fills the fields from the fresh totals and sets shown_
  // to the same id.
  for (int r = 0; r < static_cast<int>(totals_.size()); ++r)
    if (totals_[static_cast<std::size_t>(r)].shoe.id == shown_) shoesTable->setCurrentCell(r, 0);
  // Sent only after a successful save, when the table already shows the result.
  Q_EMIT shoesChanged();
}

// The Close button and Escape come here too, through close(), so the main window is told in one
// place.
void ShoesWindow::closeEvent(QCloseEvent* event) {
  Q_EMIT returnedToMainWindow();
  event->accept();
}

}  // namespace stw
