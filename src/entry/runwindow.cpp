#include "entry/runwindow.h"

#include "entry/sort.h"
#include "platform/commandbutton.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/picklist.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "runlog/datafiles.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace stw {

RunWindow::RunWindow(RunTable& runs, const PickLists& picks, std::function<void()> warnIncompleteDate,
                     const char* name, const QString& title)
    : QWidget(nullptr), runs_(runs), picks_(picks), warnIncompleteDate_(std::move(warnIncompleteDate)) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(title);
  setFont(ClassicFont("MS Sans Serif", 8.25));
  SetGreyBackground(this);
}

QLabel* RunWindow::MakePanel(const char* name, const QString& caption, int left, int top, int width, int height) {
  QLabel* panel = stw::MakePanel(this, name, caption, Bevel::Raised);
  panel->setWordWrap(true);  // a two-line panel such as " QUICK ENTRY "
  PlaceTw(panel, left, top, width, height);
  return panel;
}

PickList* RunWindow::MakeList(const char* name, const QString& accessibleName, int left, int top, int width,
                                 int height) {
  auto* list = new PickList(this);
  list->setObjectName(QString::fromLatin1(name));
  list->setAccessibleName(accessibleName);
  list->setUniformItemSizes(true);
  PlaceTw(list, left, top, width, height);
  return list;
}

QLineEdit* RunWindow::MakeBox(const char* name, const QString& accessibleName, int left, int top, int width,
                              int height) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(accessibleName);
  PlaceTw(box, left, top, width, height);
  return box;
}

QRadioButton* RunWindow::MakeOption(const char* name, const QString& caption, int left, int top, int width,
                                    int height) {
  auto* option = new QRadioButton(caption, this);
  option->setObjectName(QString::fromLatin1(name));
  PlaceTw(option, left, top, width, height);
  return option;
}

QPushButton* RunWindow::MakeButton(const char* name, const QString& caption, int left, int top, int width,
                                   int height) {
  auto* button = new CommandButton(caption, this);
  button->setObjectName(QString::fromLatin1(name));
  PlaceTw(button, left, top, width, height);
  return button;
}

void RunWindow::ConnectPick(PickList* list, QLineEdit* box, const QString& suffix) {
  connect(list, &PickList::picked, this,
          [box, suffix](QListWidgetItem* item) { box->setText(item->text() + suffix); });
}

void RunWindow::ChainEnter(QLineEdit* box, QWidget* next) {
  connect(box, &QLineEdit::returnPressed, this, [next] { next->setFocus(Qt::OtherFocusReason); });
}

void RunWindow::PassFocusOn(QWidget* target) {
  text9Target_ = target;
  Text9->setReadOnly(true);
  Text9->installEventFilter(this);
}

void RunWindow::SetTabOrder(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* w : order) {
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
}

RunBoxTexts RunWindow::BoxTexts() const {
  RunBoxTexts b;
  b.month = ToCp1252(Text2->text());
  b.day = Text3->text().toStdString();
  b.year = Text4->text().toStdString();
  b.minutes = Text5->text().toStdString();
  b.seconds = Text6->text().toStdString();
  b.miles = Text7->text().toStdString();
  b.tenths = Text8->text().toStdString();
  b.comment = ToCp1252(Text1->text());
  b.race = Option2->isChecked();
  b.number = Text9->text().toStdString();
  return b;
}

bool RunWindow::ReadForSaving(BoxReading& reading) {
  reading = ReadRunBoxes(BoxTexts(), BoxPurpose::Save);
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

void RunWindow::ViewStatistics() {
  BoxReading reading = ReadRunBoxes(BoxTexts(), BoxPurpose::Statistics);
  if (reading.problem != BoxProblem::None) {
    MsgBox(this, QString::fromStdString(reading.message), BoxStyle::Exclamation);
    return;
  }
  if (reading.number < 1 || reading.number > kMaxRuns) return;
  Q_EMIT statisticsRequested(reading.number, reading.run);
}

void RunWindow::FinishSave() {
  SortRunsByDate(runs_, runs_.RunCount);
  Q_EMIT runSaved();
  // A failed save is reported there; the change stays in the table, so the
  // next successful save still writes it.
  SaveRunLog(this, runs_);
  ReturnToList();
}

void RunWindow::ReturnToList() {
  Q_EMIT returnedToMainWindow();
  hide();
}

bool RunWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text9 && event->type() == QEvent::FocusIn && text9Target_) {
    text9Target_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The window lives as long as the program, so closing it is leaving it: its
// lists keep their entries and the main window comes back.
void RunWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  ReturnToList();
}

}  // namespace stw
