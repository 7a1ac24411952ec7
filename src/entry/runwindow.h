#pragma once
// What the run entry window and the run edit window share: the seven pick lists
// with a box under each, the kind options, reading the boxes into a run, the
// Enter chain, and the way back to the main window.

#include "entry/boxes.h"
#include "platform/controltable.h"
#include "platform/picklist.h"
#include "runlog/picklists.h"
#include "runlog/runlog.h"

#include <QWidget>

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
  QLabel* SSPanel1 = nullptr;  // Month
  QLabel* SSPanel2 = nullptr;  // Day
  QLabel* SSPanel3 = nullptr;  // Year
  QLabel* SSPanel4 = nullptr;  // DISTANCE
  QLabel* SSPanel5 = nullptr;  // TIME
  PickList* List1 = nullptr;  // month
  PickList* List2 = nullptr;  // day
  PickList* List3 = nullptr;  // year
  PickList* List4 = nullptr;  // minutes
  PickList* List5 = nullptr;  // seconds
  PickList* List6 = nullptr;  // miles
  PickList* List7 = nullptr;  // tenths
  QLineEdit* Text1 = nullptr;    // comment
  QLineEdit* Text2 = nullptr;    // month
  QLineEdit* Text3 = nullptr;    // day
  QLineEdit* Text4 = nullptr;    // year
  QLineEdit* Text5 = nullptr;    // minutes
  QLineEdit* Text6 = nullptr;    // seconds
  QLineEdit* Text7 = nullptr;    // miles
  QLineEdit* Text8 = nullptr;    // tenths
  QLineEdit* Text9 = nullptr;    // run number, not editable
  QRadioButton* Option2 = nullptr;  // RACE
  QPushButton* Command1 = nullptr;  // Save Entry
  QPushButton* Command2 = nullptr;  // Cancel

 Q_SIGNALS:
  // View Statistics: runs 1..n, with the run the boxes show standing in for slot n.
  void statisticsRequested(int n, const RunRecord& shown);
  void returnedToMainWindow();

 protected:
  // warnIncompleteDate shows the incomplete-date warning modally over this window.
  RunWindow(RunLog& runs, const PickLists& picks, std::function<void()> warnIncompleteDate, const char* name,
            const QString& title);

  // Makes the controls both windows have, placed where this window has them,
  // then the window's own. The captions over the unit lists, the run number and
  // the comment are elements of the window's SSPanel6, which each window numbers
  // its own way; TRAINING has a name of its own in each window.
  enum class Layout { Add, Edit };
  void MakeControls(Layout layout, std::span<QLabel*> SSPanel6, QRadioButton*& training,
                    std::span<const ControlSpec> own);

  // A pick of a list entry writes its text, and the suffix, into the box.
  void ConnectPick(PickList* list, QLineEdit* box, const QString& suffix);
  // Enter in the box moves the focus to the next control.
  void ChainEnter(QLineEdit* box, QWidget* next);
  // The run-number box passes the focus straight on.
  void PassFocusOn(QWidget* target);
  void SetTabOrder(std::initializer_list<QWidget*> order);

  RunBoxTexts BoxTexts() const;
  // Reads the boxes for saving; on a missing date or a refused field the user is
  // told and false comes back.
  bool ReadForSaving(BoxReading& reading);
  void ViewStatistics();
  void ReturnToList();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  RunLog& runs_;
  const PickLists& picks_;

 private:
  std::function<void()> warnIncompleteDate_;
  QWidget* text9Target_ = nullptr;
};

}  // namespace stw
