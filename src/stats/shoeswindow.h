#pragma once
// ShoesWindow (object name Shoes): every pair of shoes with the miles on it,
// and the fields that make a new pair or change the one picked in the table.
// Opened from the main window, which it hides until Close. The shoes live in
// the store, which the first shoe made opens (or makes) for the program.

#include "runlog/runlog.h"
#include "store/shoetotals.h"
#include "store/store.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace stw {

class ShoesWindow : public QWidget {
  Q_OBJECT
 public:
  ShoesWindow(RunLog& runs, Store& store);

  // Works out the totals for today, shows this window and hides mainWindow.
  void openFromMainWindow(QWidget* mainWindow);

  QLabel* shoesLabel = nullptr;
  QTableWidget* shoesTable = nullptr;
  QLabel* nameLabel = nullptr;
  QLineEdit* nameBox = nullptr;
  QLabel* modelLabel = nullptr;
  QLineEdit* modelBox = nullptr;
  QLabel* firstWornLabel = nullptr;
  QLineEdit* firstWornBox = nullptr;
  QLabel* retireLabel = nullptr;
  QDoubleSpinBox* retireBox = nullptr;
  QCheckBox* retiredCheck = nullptr;
  QCheckBox* defaultCheck = nullptr;
  QLabel* noteLabel = nullptr;
  QLineEdit* noteBox = nullptr;
  QPushButton* newButton = nullptr;
  QPushButton* saveButton = nullptr;
  QPushButton* closeButton = nullptr;

  // The shoe the fields show; 0 while they hold a new one.
  std::int64_t shownShoe() const { return shown_; }

 Q_SIGNALS:
  void returnedToMainWindow();
  // A shoe was made or changed.
  void shoesChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createControls();
  void listShoes();
  void showShoe(int row);
  void clearFields();
  void saveShoe();

  const RunLog& runs_;
  Store& store_;
  std::vector<ShoeTotals> totals_;
  // What the totals were worked out from: they stand until the log, the store or the day changes.
  bool logChanged_ = true;
  std::int64_t storeChanges_ = -1;
  long long totalsDay_ = 0;
  std::int64_t shown_ = 0;
};

}  // namespace stw
