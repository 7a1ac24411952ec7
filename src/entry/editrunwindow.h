#pragma once
// EditRunWindow (object name EditFrm), the run edit window.

#include "entry/runwindow.h"

#include <array>

class QComboBox;

namespace stw {

class EditRunWindow : public RunWindow {
  Q_OBJECT
 public:
  EditRunWindow(RunLog& runs, const PickLists& picks, std::function<void()> warnIncompleteDate);

  // The main window's Edit hand-over for the run in the given slot; this window
  // takes mainWindow's place.
  void openForRun(int slot, QWidget* mainWindow);

  // Captions by index, as the window numbers them; elements 4, 5, 7 to 10 are used.
  std::array<QLabel*, 11> captionPanels{};
  // The run's shoe, in a row of its own under the buttons: none, or one of the store's.
  QLabel* shoeLabel = nullptr;
  QComboBox* shoeBox = nullptr;

 Q_SIGNALS:
  // Ctrl+D: Run Details of the run being edited, as it stands in the log.
  void detailsRequested(int slot);

 private:
  void load();
  void saveEntry() override;

  int shownSlot_ = 0;
  void listShoes(int slot);
};

}  // namespace stw
