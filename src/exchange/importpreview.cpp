#include "exchange/importpreview.h"

#include "exchange/keeping.h"
#include "exchange/recordingkeeper.h"
#include "platform/classic_text.h"
#include "platform/commandbutton.h"
#include "platform/dialogs.h"
#include "platform/ini.h"
#include "platform/rowtable.h"
#include "platform/text.h"
#include "store/shoetotals.h"
#include "store/storefile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

namespace stw {

namespace {

// The sport comes last among the columns, so the others keep their numbers;
// on screen it stands beside the distance.
enum RunColumn { kDate, kTime, kDistance, kComment, kFile, kNote, kSport, kShoe, kRunColumns };
constexpr int kMostCommentWidth = 240;
// The rows the preview opens showing, at most: of the runs, and of the files
// that could not be read and the notes on those read.
constexpr int kShownRuns = 15;
constexpr int kShownLines = 5;
// Where the screen is too narrow for every column, a comment and a file name
// give way to this width (their tooltips show them whole); the note never does.
constexpr int kLeastNarrowed = 80;
// The title bar and borders, before the window manager says what they are.
constexpr int kWindowFrame = 64;

// The size the user last gave the preview, kept beside the program's other settings.
const QString kIniFile = QStringLiteral("STW.INI");
const QString kSection = QStringLiteral("Settings");
const QString kSizeKey = QStringLiteral("ImportPreviewSize");

// "980x560"; an empty size when there is none.
QSize KeptSize() {
  QString text;
  GetPrivateProfileString(kSection, kSizeKey, QString(), text, 64, kIniFile);
  const QStringList parts = text.split(QLatin1Char('x'));
  if (parts.size() != 2) return {};
  bool wide = false, high = false;
  const QSize size(parts[0].trimmed().toInt(&wide), parts[1].trimmed().toInt(&high));
  return wide && high && !size.isEmpty() ? size : QSize();
}

// A table that asks for the room its contents take: each column as wide as it
// was sized to, and up to mostRows rows, the rest reached by scrolling.
class FittedTable : public QTableWidget {
 public:
  FittedTable(int columns, int mostRows, QWidget* parent) : QTableWidget(0, columns, parent), mostRows_(mostRows) {}
  // The column's present width is the one it asks room for.
  void keepWidth(int column) {
    widths_.resize(static_cast<std::size_t>(columnCount()), 0);
    widths_[static_cast<std::size_t>(column)] = columnWidth(column);
    updateGeometry();
  }
  void keepWidths() {
    for (int c = 0; c < columnCount(); ++c) keepWidth(c);
  }
  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    int width = frame;
    for (int w : widths_) width += w;
    if (rowCount() > mostRows_) width += verticalScrollBar()->sizeHint().width();
    int height = frame + horizontalHeader()->sizeHint().height();
    for (int r = 0; r < std::min(rowCount(), mostRows_); ++r) height += rowHeight(r);
    return {width, height};
  }

 private:
  int mostRows_;
  std::vector<int> widths_;
};

// Minutes and seconds below an hour ("35:07"), hours, minutes and seconds from
// an hour up ("3:00:00").
QString TimeText(const RunRecord& run) {
  // Seconds may have a fraction, so padding to a field width would not do: 7.5 becomes "07.5", and
  // with 65 minutes "1:05:07.5".
  QString seconds = QString::fromStdString(TrimmedNumber(run.seconds));
  if (run.seconds < 10) seconds.prepend(QLatin1Char('0'));
  if (run.minutes < 60) return QStringLiteral("%1:%2").arg(run.minutes).arg(seconds);
  return QStringLiteral("%1:%2:%3").arg(run.minutes / 60).arg(run.minutes % 60, 2, 10, QLatin1Char('0')).arg(seconds);
}

QString DistanceText(const RunRecord& run) {
  // A whole digit of tenths is printed as it is, so 3 miles and 0 tenths stay "3.0 mi". Anything
  // else is added up first: 3 miles and 2.5 tenths give 3.25 mi.
  if (run.tenths == std::trunc(run.tenths) && run.tenths >= 0 && run.tenths < 10)
    return QStringLiteral("%1.%2 mi").arg(run.miles).arg(static_cast<int>(run.tenths));
  return QStringLiteral("%1 mi").arg(QString::fromStdString(TrimmedNumber(run.miles + run.tenths / 10.0)));
}

FittedTable* MakeTable(QWidget* parent, const char* name, const QString& accessible, const QStringList& headers,
                       int mostRows) {
  auto* table = new FittedTable(static_cast<int>(headers.size()), mostRows, parent);
  SetUpRowTable(table, QString::fromLatin1(name), accessible, headers);
  table->setWordWrap(false);
  return table;
}

// Leaves out the editable and checkable flags a new item has by default; FillRuns gives the check
// box back to the date cells. The table owns the item once it is set.
QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

ImportPreview::ImportPreview(RunLog& runs, QWidget* parent, RecordingKeeper* keeper)
    : QDialog(parent), runs_(runs), keeper_(keeper) {
  setObjectName(QStringLiteral("ImportPreview"));
  setWindowTitle(QStringLiteral("Import Runs"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);

  auto* layout = new QVBoxLayout(this);
  auto* runsLabel = new QLabel(QStringLiteral("&Runs found (checked runs are imported):"), this);
  runsFound = MakeTable(this, "RunsFound", QStringLiteral("Runs found"),
                        {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Distance"),
                         QStringLiteral("Comment"), QStringLiteral("File"), QStringLiteral("Note"),
                         QStringLiteral("Sport")},
                        kShownRuns);
  runsFound->horizontalHeader()->moveSection(kSport, kComment);
  runsLabel->setBuddy(runsFound);
  layout->addWidget(runsLabel);
  layout->addWidget(runsFound, 3);

  filesNotReadLabel = new QLabel(QStringLiteral("&Files that could not be read (nothing is taken from them):"), this);
  filesNotReadLabel->setObjectName(QStringLiteral("FilesNotReadLabel"));
  filesNotRead = MakeTable(this, "FilesNotRead", QStringLiteral("Files that could not be read"),
                           {QStringLiteral("File"), QStringLiteral("Reason")}, kShownLines);
  filesNotReadLabel->setBuddy(filesNotRead);
  layout->addWidget(filesNotReadLabel);
  layout->addWidget(filesNotRead, 1);

  fileNotesLabel = new QLabel(QStringLiteral("&Notes on the files read:"), this);
  fileNotesLabel->setObjectName(QStringLiteral("FileNotesLabel"));
  fileNotes = MakeTable(this, "FileNotes", QStringLiteral("Notes on the files read"),
                        {QStringLiteral("File"), QStringLiteral("Note")}, kShownLines);
  fileNotesLabel->setBuddy(fileNotes);
  layout->addWidget(fileNotesLabel);
  layout->addWidget(fileNotes, 1);

  importStatus = new QLabel(this);
  importStatus->setObjectName(QStringLiteral("ImportStatus"));
  importStatus->setWordWrap(true);
  layout->addWidget(importStatus);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  importButton = new QPushButton(QStringLiteral("&Import"), this);
  importButton->setObjectName(QStringLiteral("ImportButton"));
  importButton->setDefault(true);
  cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("CancelButton"));
  buttons->addWidget(importButton);
  buttons->addWidget(cancelButton);
  layout->addLayout(buttons);

  connect(runsFound, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() != kDate) return;
    found_[static_cast<std::size_t>(item->row())].checked = item->checkState() == Qt::Checked;
    updateStatus();
  });
  connect(importButton, &QPushButton::clicked, this, [this] { import(); });
  connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void ImportPreview::fill(std::vector<FileOutcome> files) {
  files_ = std::move(files);
  for (std::size_t f = 0; f < files_.size(); ++f)
    for (FoundRun& run : files_[f].runs) {
      run.file = static_cast<int>(f);
      run.given = static_cast<int>(found_.size());
      found_.push_back(std::move(run));
    }
  for (FileOutcome& file : files_) file.runs.clear();
  PrepareFound(runs_, found_);

  {
    // Filling is not the user checking or unchecking a run.
    const QSignalBlocker quiet(runsFound);
    fillRuns();
  }
  fillShoes();
  fillFiles();
  fillNotes();
  updateStatus();
  fitSize();
  // The keyboard starts in the list: arrows move, Space checks, Enter imports.
  runsFound->setFocus(Qt::OtherFocusReason);
}

void ImportPreview::fitSize() {
  // Never beyond the screen: at a large scale on a small one, the tables scroll
  // and the buttons stay in reach.
  const QRect room = screen()->availableGeometry();
  const QSize most(room.width() - kWindowFrame, room.height() - kWindowFrame);
  auto* runs = static_cast<FittedTable*>(runsFound);
  const QMargins margins = layout()->contentsMargins();
  int excess = runs->sizeHint().width() + margins.left() + margins.right() - most.width();
  for (int column : {kComment, kFile}) {
    const int cut = std::min(excess, runsFound->columnWidth(column) - kLeastNarrowed);
    if (cut <= 0) continue;
    runsFound->setColumnWidth(column, runsFound->columnWidth(column) - cut);
    runs->keepWidth(column);
    excess -= cut;
  }
  // A layout shares out the tables' height by their stretch, whatever they ask
  // for: stretched by the height each asks, each shows its rows at the size
  // that fits them all, and a taller window gives each more in proportion.
  auto* box = static_cast<QVBoxLayout*>(layout());
  for (QTableWidget* table : {runsFound, filesNotRead, fileNotes})
    box->setStretchFactor(table, std::max(1, table->sizeHint().height()));
  QSize opening = KeptSize();
  if (opening.isEmpty()) {
    // Every column and up to kShownRuns rows, and no more than they take.
    const int width = std::min(sizeHint().width(), most.width());
    opening = QSize(width, hasHeightForWidth() ? heightForWidth(width) : sizeHint().height());
  }
  resize(opening.boundedTo(most));
  openedAt_ = size();
}

void ImportPreview::done(int result) {
  // The size the user gave it, for the next preview; one it opened at is not kept.
  if (!openedAt_.isEmpty() && size() != openedAt_ && !isMaximized() && !isFullScreen())
    WritePrivateProfileString(kSection, kSizeKey, QStringLiteral("%1x%2").arg(width()).arg(height()), kIniFile);
  QDialog::done(result);
}

void ImportPreview::fillRuns() {
  runsFound->setRowCount(static_cast<int>(found_.size()));
  for (std::size_t i = 0; i < found_.size(); ++i) {
    const FoundRun& f = found_[i];
    int row = static_cast<int>(i);
    QTableWidgetItem* date = Cell(FromCp1252(FoundDateText(f.run)));
    date->setFlags(date->flags() | Qt::ItemIsUserCheckable);
    date->setCheckState(f.checked ? Qt::Checked : Qt::Unchecked);
    runsFound->setItem(row, kDate, date);
    runsFound->setItem(row, kTime, Cell(TimeText(f.run)));
    runsFound->setItem(row, kDistance, Cell(DistanceText(f.run)));
    QTableWidgetItem* comment = Cell(FromCp1252(f.run.comment));
    comment->setToolTip(comment->text());
    runsFound->setItem(row, kComment, comment);
    QTableWidgetItem* file = Cell(ShownName(files_[static_cast<std::size_t>(f.file)]));
    file->setToolTip(file->text());
    runsFound->setItem(row, kFile, file);
    runsFound->setItem(row, kSport, Cell(QString::fromStdString(f.sport)));
  }
  // A note names the file another recording was kept from as its row shows it.
  for (std::size_t i = 0; i < found_.size(); ++i) {
    const FoundRun& f = found_[i];
    const QString keptIn = f.sameAs >= 0 ? runsFound->item(f.sameAs, kFile)->text() : QString();
    runsFound->setItem(static_cast<int>(i), kNote, Cell(QString::fromStdString(FoundNote(f, keptIn.toStdString()))));
  }
  runsFound->resizeColumnsToContents();
  // A long comment is cut short on screen (its tooltip shows it whole) so the notes stay in view.
  runsFound->setColumnWidth(kComment, std::min(runsFound->columnWidth(kComment), kMostCommentWidth));
  static_cast<FittedTable*>(runsFound)->keepWidths();
  runsFound->horizontalHeader()->setStretchLastSection(true);
  if (!found_.empty()) runsFound->setCurrentCell(0, kDate);
}

void ImportPreview::fillFiles() {
  int row = 0;
  for (const FileOutcome& file : files_) {
    if (file.error.isEmpty()) continue;
    filesNotRead->insertRow(row);
    QTableWidgetItem* name = Cell(ShownName(file));
    name->setToolTip(Visible(file.path));
    filesNotRead->setItem(row, 0, name);
    filesNotRead->setItem(row, 1, Cell(Visible(file.error)));
    ++row;
  }
  filesNotRead->resizeColumnsToContents();
  static_cast<FittedTable*>(filesNotRead)->keepWidths();
  filesNotRead->horizontalHeader()->setStretchLastSection(true);
  filesNotReadLabel->setVisible(row > 0);
  filesNotRead->setVisible(row > 0);
}

void ImportPreview::fillNotes() {
  int row = 0;
  for (const FileOutcome& file : files_) {
    if (!file.error.isEmpty()) continue;
    for (const QString& note : file.notes) {
      fileNotes->insertRow(row);
      QTableWidgetItem* name = Cell(ShownName(file));
      name->setToolTip(Visible(file.path));
      fileNotes->setItem(row, 0, name);
      // Notes quote names from the file (an entry's, a track's).
      QTableWidgetItem* text = Cell(Visible(note));
      text->setToolTip(text->text());
      fileNotes->setItem(row, 1, text);
      ++row;
    }
  }
  fileNotes->resizeColumnsToContents();
  static_cast<FittedTable*>(fileNotes)->keepWidths();
  fileNotes->horizontalHeader()->setStretchLastSection(true);
  fileNotesLabel->setVisible(row > 0);
  fileNotes->setVisible(row > 0);
}

int ImportPreview::checkedCount() const {
  int checked = 0;
  for (const FoundRun& f : found_) checked += f.checked ? 1 : 0;
  return checked;
}

void ImportPreview::updateStatus() {
  const int checked = checkedCount();
  const int room = runs_.roomLeft();
  int read = 0;
  for (const FileOutcome& file : files_) read += file.error.isEmpty() ? 1 : 0;
  QString text = QStringLiteral("%1 found in %2 of %3; %4 checked.")
                     .arg(found_.size() == 1 ? QStringLiteral("1 run") : QStringLiteral("%1 runs").arg(found_.size()))
                     .arg(read)
                     .arg(files_.size() == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(files_.size()))
                     .arg(checked);
  if (checked > room && room == 0)
    text += QStringLiteral(" The run log is full with its %1 runs: delete runs from it to import any.").arg(kMaxRuns);
  else if (checked > room)
    text += QStringLiteral(" The run log has room for %1 more of its %2 runs: uncheck %3 to import the rest.")
                .arg(room)
                .arg(kMaxRuns)
                .arg(checked - room);
  const int attachable = attachableCount();
  if (attachable > 0)
    text += attachable == 1 ? QStringLiteral(" The recording of 1 run already in the log is kept with it.")
                            : QStringLiteral(" The recordings of %1 runs already in the log are kept with them.")
                                  .arg(attachable);
  importStatus->setText(text);
  importButton->setEnabled((checked > 0 || attachable > 0) && checked <= room);
}

int ImportPreview::attachableCount() const {
  if (!keeper_) return 0;
  int count = 0;
  for (const FoundRun& f : found_)
    if (!f.checked && f.duplicate == Duplicate::InLog && f.format != RecordedIn::Other) ++count;
  return count;
}

ImportPreview::Kept ImportPreview::keepRecordings(const std::vector<const FoundRun*>& chosen) {
  if (!keeper_) return {};
  std::vector<KeepRequest> requests;
  int attached = 0;
  for (const FoundRun* f : chosen)
    if (f->format != RecordedIn::Other) requests.push_back({f->file, f->inFile, f->run, f->format});
  for (const FoundRun& f : found_) {
    if (f.checked || f.duplicate != Duplicate::InLog || f.format == RecordedIn::Other) continue;
    if (const int slot = LoggedTwinSlot(runs_, f.run)) {
      requests.push_back({f.file, f.inFile, runs_.run(slot), f.format});
      ++attached;
    }
  }
  if (requests.empty()) return {};
  Store& store = keeper_->store();
  const StoreOpening opening = OpenProgramStore(store);
  if (!opening.open) return {true, 0, 0, opening.report};
  // What is to be kept goes into the store before the runs go into the log;
  // the keeper does it once they are there.
  const std::vector<Store::PendingKeep> pending = PendingKeepsOf(files_, requests);
  if (!store.addPending(pending))
    return {true, 0, 0,
            QStringLiteral("The store could not be written (%1): no recording is kept.")
                .arg(QString::fromStdString(store.error()))};
  return {true, static_cast<int>(pending.size()), attached, {}};
}

void ImportPreview::import() {
  std::vector<const FoundRun*> chosenFound;
  std::set<int> fromFiles;
  for (const FoundRun& f : found_)
    if (f.checked) {
      chosenFound.push_back(&f);
      fromFiles.insert(f.file);
    }
  // In the files' order, not the preview's: the log's sort stops at a run with
  // no calendar date, so an export imported into an empty log comes back as it
  // was only when its runs go in as the file gave them.
  std::sort(chosenFound.begin(), chosenFound.end(),
            [](const FoundRun* a, const FoundRun* b) { return a->given < b->given; });
  std::vector<RunRecord> chosen;
  chosen.reserve(chosenFound.size());
  for (const FoundRun* f : chosenFound) chosen.push_back(f->run);
  // The log keeps its runs in their order and puts the new ones among them, so
  // the first slot that differs from before holds the first new run.
  const std::vector<RunRecord> before = runs_.runs();
  // The recordings are kept and linked before the runs go in: a run the log
  // then holds has its link from the moment it is written.
  if (!chosen.empty() && runs_.roomLeft() < static_cast<int>(chosen.size())) return;
  const Kept kept = keepRecordings(chosenFound);
  // A failed save is told by the log's store; the runs stay in the log, so the
  // next successful save writes them.
  if (!chosen.empty()) {
    if (!runs_.addMany(chosen)) return;
    giveShoes();
    const auto differs = std::mismatch(before.begin(), before.end(), runs_.runs().begin()).first;
    Q_EMIT imported(static_cast<int>(chosen.size()), static_cast<int>(fromFiles.size()),
                    static_cast<int>(differs - before.begin()) + 1);
  }
  if (kept.tried) Q_EMIT recordingsKept(kept.linked, kept.attached, kept.problem);
  if (kept.linked > 0) keeper_->keepPending();
  accept();
}

void ImportPreview::fillShoes() {
  std::vector<Shoe> shoes = store_ && store_->isOpen() ? store_->shoes() : std::vector<Shoe>{};
  std::vector<std::string> named;  // names the files give that no shoe has yet
  for (const FoundRun& f : found_)
    if (!f.shoe.empty() && std::none_of(shoes.begin(), shoes.end(), [&f](const Shoe& s) { return s.name == f.shoe; }) &&
        std::find(named.begin(), named.end(), f.shoe) == named.end())
      named.push_back(f.shoe);
  if (shoes.empty() && named.empty()) return;

  // A run the file names a shoe for keeps it; the others get the default.
  std::string byDefault;
  for (const Shoe& shoe : shoes)
    if (shoe.isDefault) byDefault = shoe.name;
  shoeNames_.clear();
  for (const FoundRun& f : found_) shoeNames_.push_back(f.shoe.empty() ? byDefault : f.shoe);

  {
    const QSignalBlocker quiet(runsFound);
    runsFound->setColumnCount(kRunColumns);
    runsFound->setHorizontalHeaderItem(kShoe, new QTableWidgetItem(QStringLiteral("Shoe")));
    runsFound->horizontalHeader()->moveSection(runsFound->horizontalHeader()->visualIndex(kShoe),
                                               runsFound->horizontalHeader()->visualIndex(kComment));
    for (int row = 0; row < static_cast<int>(found_.size()); ++row)
      runsFound->setItem(row, kShoe, Cell(QString::fromStdString(shoeNames_[static_cast<std::size_t>(row)])));
    runsFound->resizeColumnToContents(kShoe);
    static_cast<FittedTable*>(runsFound)->keepWidth(kShoe);
  }

  auto* row = new QHBoxLayout;
  shoeLabel = new QLabel(QStringLiteral("S&hoe:"), this);
  shoeLabel->setObjectName(QStringLiteral("ShoeLabel"));
  shoeChoice = new QComboBox(this);
  shoeChoice->setObjectName(QStringLiteral("ShoeChoice"));
  shoeChoice->setAccessibleName(QStringLiteral("Shoe"));
  shoeChoice->addItem(QStringLiteral("(none)"), QString());
  for (const Shoe& shoe : shoes)
    if (!shoe.retired) shoeChoice->addItem(QString::fromStdString(shoe.name), QString::fromStdString(shoe.name));
  for (const std::string& name : named)
    shoeChoice->addItem(QStringLiteral("%1 (new)").arg(QString::fromStdString(name)), QString::fromStdString(name));
  shoeLabel->setBuddy(shoeChoice);
  // Alt+letter presses them at once, as the keyboard path of a choice made row by row.
  shoeForRunButton = new CommandButton(QStringLiteral("For &This Run"), this);
  shoeForRunButton->setObjectName(QStringLiteral("ShoeForRun"));
  shoeForRunButton->setAutoDefault(false);
  shoeForCheckedButton = new CommandButton(QStringLiteral("For &All Checked Runs"), this);
  shoeForCheckedButton->setObjectName(QStringLiteral("ShoeForChecked"));
  shoeForCheckedButton->setAutoDefault(false);
  row->addWidget(shoeLabel);
  row->addWidget(shoeChoice, 1);
  row->addWidget(shoeForRunButton);
  row->addWidget(shoeForCheckedButton);
  // Under the runs table, which the shoes are for.
  auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
  layout->insertLayout(layout->indexOf(runsFound) + 1, row);
  setTabOrder(runsFound, shoeChoice);
  setTabOrder(shoeChoice, shoeForRunButton);
  setTabOrder(shoeForRunButton, shoeForCheckedButton);

  const auto chosen = [this] { return shoeChoice->currentData().toString().toStdString(); };
  connect(shoeForRunButton, &QPushButton::clicked, this, [this, chosen] {
    if (runsFound->currentRow() >= 0) setShoe(runsFound->currentRow(), chosen());
  });
  connect(shoeForCheckedButton, &QPushButton::clicked, this, [this, chosen] {
    for (int r = 0; r < static_cast<int>(found_.size()); ++r)
      if (found_[static_cast<std::size_t>(r)].checked) setShoe(r, chosen());
  });
}

void ImportPreview::setShoe(int row, const std::string& name) {
  shoeNames_[static_cast<std::size_t>(row)] = name;
  const QSignalBlocker quiet(runsFound);
  runsFound->item(row, kShoe)->setText(QString::fromStdString(name));
}

void ImportPreview::giveShoes() {
  if (!store_ || shoeNames_.empty()) return;
  std::vector<std::string> names;
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < found_.size(); ++i)
    if (found_[i].checked && !shoeNames_[i].empty()) {
      names.push_back(shoeNames_[i]);
      keys.push_back(RunKeyOf(found_[i].run));
    }
  if (names.empty()) return;
  // Shoes named by a file may come before the store does.
  const StoreOpening opening = OpenProgramStore(*store_);
  if (!opening.report.isEmpty()) MsgBox(parentWidget(), opening.report, BoxStyle::Exclamation);
  if (!opening.open) return;
  std::vector<RunShoe> links;
  const auto ids = ShoesNamed(*store_, names);
  if (ids)
    for (std::size_t i = 0; i < keys.size(); ++i) links.push_back({keys[i], (*ids)[i]});
  if (!ids || !store_->setShoes(links))
    MsgBox(parentWidget(),
           QStringLiteral("The runs were imported, but their shoes could not be kept: %1.")
               .arg(QString::fromStdString(store_->error())),
           BoxStyle::Exclamation);
}

}  // namespace stw
