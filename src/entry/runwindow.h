#pragma once
// What the run entry window and the run edit window share: the seven pick lists
// with a box under each, the kind options, reading the boxes into a run, the
// Enter chain, and the way back to the main window.

#include "entry/boxes.h"
#include "platform/controltable.h"
#include "platform/picklist.h"
#include "runlog/picklists.h"
#include "runlog/runlog.h"
#include "store/store.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <span>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stw {

class RunWindow : public QWidget {
  Q_OBJECT
 public:
  QLabel* monthPanel = nullptr;
  QLabel* dayPanel = nullptr;
  QLabel* yearPanel = nullptr;
  QLabel* distancePanel = nullptr;
  QLabel* timePanel = nullptr;
  PickList* monthList = nullptr;
  PickList* dayList = nullptr;
  PickList* yearList = nullptr;
  PickList* minutesList = nullptr;
  PickList* secondsList = nullptr;
  PickList* milesList = nullptr;
  PickList* tenthsList = nullptr;
  QLineEdit* commentBox = nullptr;
  QLineEdit* monthBox = nullptr;
  QLineEdit* dayBox = nullptr;
  QLineEdit* yearBox = nullptr;
  QLineEdit* minutesBox = nullptr;
  QLineEdit* secondsBox = nullptr;
  QLineEdit* milesBox = nullptr;
  QLineEdit* tenthsBox = nullptr;
  QLineEdit* runNumberBox = nullptr;  // shown, never edited
  QRadioButton* raceOption = nullptr;
  QRadioButton* trainingOption = nullptr;
  QPushButton* viewStatisticsButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QPushButton* saveEntryButton = nullptr;

 Q_SIGNALS:
  // View Statistics: runs 1..n, with the run the boxes show standing in for slot n.
  void statisticsRequested(int n, const RunRecord& shown);
  void returnedToMainWindow();
  // A save took the run's shoe past its retirement distance: for the main window's status line.
  void shoeNotice(const QString& text);

 public:
  // The store that holds the shoes; without it runs are saved without one.
  void useStore(Store* store) { store_ = store; }

 protected:
  // warnIncompleteDate shows the incomplete-date warning modally over this window.
  RunWindow(RunLog& runs, const PickLists& picks, std::function<void()> warnIncompleteDate, const char* name,
            const QString& title);

  // Makes the controls both windows have, placed where this window has them,
  // then the window's own. The captions over the unit lists, the run number and
  // the comment are elements of the window's caption array, which each window
  // numbers its own way; TRAINING has a name of its own in each window.
  enum class Layout { Add, Edit };
  void makeControls(Layout layout, std::span<QLabel*> captions, std::span<const ControlSpec> own);

  // How the two windows' boxes differ: what a pick adds after the entry's text
  // in the units' boxes (miles, tenths, minutes, seconds), whether Enter in the
  // minutes box moves on, where the run-number box sends the focus, and the
  // controls that come after the comment in the tab order.
  struct Wiring {
    std::array<const char*, 4> unitSuffixes;
    bool enterLeavesMinutes;
    QWidget* runNumberPassesTo;
    std::initializer_list<QWidget*> tabAfterComment;
  };
  // Connects the picks, the Enter chain, the tab order and the three buttons
  // both windows have.
  void wireControls(const Wiring& wiring);
  // Save Entry: the window's one change to the run log.
  virtual void saveEntry() = 0;

  RunBoxTexts boxTexts() const;
  // Reads the boxes for saving; on a missing date or a refused field the user is
  // told and false comes back.
  bool readForSaving(BoxReading& reading);
  void viewStatistics();
  void returnToList();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  // The miles on a shoe (0: none) before a save, for the notice after it.
  double milesOnShoe(std::int64_t shoe) const;
  // Gives the run just saved its shoe (0 takes it away) and tells of a shoe
  // the save took past its limit.
  void giveShoe(const RunRecord& run, std::int64_t shoe, double milesBefore);

  RunLog& runs_;
  const PickLists& picks_;
  Store* store_ = nullptr;

 private:
  std::function<void()> warnIncompleteDate_;
  // A pick of a list entry writes its text, and the suffix, into the box.
  void connectPick(PickList* list, QLineEdit* box, const QString& suffix);
  // Enter in the box moves the focus to the next control.
  void chainEnter(QLineEdit* box, QWidget* next);
  void chainTabOrder(std::initializer_list<QWidget*> order);

  QWidget* runNumberTarget_ = nullptr;
};

}  // namespace stw
