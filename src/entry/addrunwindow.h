#pragma once
// AddRunWindow (object name add), the run entry window.

#include "entry/runwindow.h"

#include <array>

namespace stw {

class AddRunWindow : public RunWindow {
  Q_OBJECT
 public:
  AddRunWindow(RunLog& runs, const PickLists& picks, std::function<void()> warnIncompleteDate);

  // The main window's Add hand-over: a new run numbered RunCount + 1. A refusal
  // is shown over mainWindow; otherwise this window takes its place.
  void openForNewRun(QWidget* mainWindow);

  // Captions by index, as the window numbers them; element 3 is not used.
  std::array<QLabel*, 8> captionPanels{};
  QPushButton* todayButton = nullptr;
  QPushButton* yesterdayButton = nullptr;
  QPushButton* twoDaysAgoButton = nullptr;
  QPushButton* oneMileButton = nullptr;
  QPushButton* fiveKButton = nullptr;
  QPushButton* tenKButton = nullptr;
  QPushButton* halfMarathonButton = nullptr;
  QPushButton* marathonButton = nullptr;

 private:
  void load();
  void quickDate(int daysAgo);
  void saveEntry() override;
};

}  // namespace stw
