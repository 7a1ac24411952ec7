#pragma once
// MoreStatisticsWindow (object name More), the run frequency window: how often the user has run, shown modally
// over the statistics window.

#include "runlog/runlog.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace stw {

class MoreStatisticsWindow : public QDialog {
  Q_OBJECT
 public:
  // parent is the statistics window, which opens it.
  MoreStatisticsWindow(QWidget* parent, const RunLog& runs);

  // Works out the four figures for the run selected in the main window (or its
  // last run), writes them and shows this window until Continue is pressed.
  // selectedSlot (0 when none) and entryCount describe the main window's list.
  void computeRunFrequency(int selectedSlot, int entryCount);

  QLabel* pastWeekLabel = nullptr;
  QLineEdit* pastWeekBox = nullptr;
  QLabel* pastWeekEndLabel = nullptr;
  QLabel* thisMonthLabel = nullptr;
  QLineEdit* thisMonthBox = nullptr;
  QLabel* thisMonthEndLabel = nullptr;
  QLabel* thisYearLabel = nullptr;
  QLineEdit* thisYearBox = nullptr;
  QLabel* thisYearEndLabel = nullptr;
  QLabel* averageGapLabel = nullptr;
  QLineEdit* averageGapBox = nullptr;
  QLabel* averageGapEndLabel = nullptr;
  QPushButton* continueButton = nullptr;

 private:
  void load();

  const RunLog& runs_;
};

}  // namespace stw
