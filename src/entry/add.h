#pragma once
// add, the run entry window.

#include "entry/runwindow.h"

#include <array>

namespace stw {

class Add : public RunWindow {
  Q_OBJECT
 public:
  Add(RunLog& runs, const PickLists& picks, std::function<void()> warnIncompleteDate);

  // The main window's Add hand-over: a new run numbered RunCount + 1. A refusal
  // is shown over mainWindow; otherwise this window takes its place.
  void OpenForNewRun(QWidget* mainWindow);

  std::array<QLabel*, 8> SSPanel6{};  // a control array; element 3 is not used
  QRadioButton* Option3;  // TRAINING
  QPushButton* Command10;  // Today
  QPushButton* Command9;   // Yesterday
  QPushButton* Command4;   // Two Days Ago
  QPushButton* Command7;   // 1 mile
  QPushButton* Command3;   // 5K
  QPushButton* Command5;   // 10K
  QPushButton* Command6;   // Half
  QPushButton* Command8;   // Full
  QPushButton* PICbtn7;    // View Statistics

 private:
  void Load();
  void QuickDate(int daysAgo);
  void SaveEntry();
};

}  // namespace stw
