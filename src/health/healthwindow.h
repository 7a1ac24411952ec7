#pragma once
// HealthWindow (object name Health), the health log window: a reading of weight and resting pulse picked
// from five lists and appended to Health.dat, and a timed 10-second pulse count
// in the lower area, which only the expanded window shows.

#include "health/healthlog.h"
#include "platform/picklist.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace stw {

class HealthWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HealthWindow(HealthTable& health);

  // The main window's Health hand-over: collapsed, timer stopped, revealed in
  // mainWindow's place.
  void openFromMainWindow(QWidget* mainWindow);

  bool isExpanded() const { return expanded_; }

  QGroupBox* readingFrame = nullptr;
  PickList* monthList = nullptr;
  PickList* dayList = nullptr;
  PickList* yearList = nullptr;
  PickList* weightList = nullptr;
  PickList* pulseList = nullptr;
  QLabel* monthPanel = nullptr;
  QLabel* dayPanel = nullptr;
  QLabel* yearPanel = nullptr;
  QLabel* weightPanel = nullptr;
  QLabel* pulsePanel = nullptr;
  QPushButton* cancelButton = nullptr;
  QPushButton* checkPulseButton = nullptr;
  QPushButton* graphsButton = nullptr;
  QPushButton* saveButton = nullptr;
  QLabel* pulseHowToLabel = nullptr;
  QPushButton* startButton = nullptr;
  QLabel* stopPanel = nullptr;
  QLabel* beatsLabel = nullptr;
  QLineEdit* pulseBox = nullptr;
  QTimer* pulseTimer = nullptr;

 Q_SIGNALS:
  // Cancel, or a reading saved: the main window is revealed again.
  void returnedToMainWindow();
  // Closed by its frame: the main window comes back at once, before this one goes.
  void closing();
  void graphsRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createControls();
  void connectControls();
  void load();
  void setExpanded(bool expanded);
  void showCountControls(bool shown);
  void pulseTimeUp();
  void countEntered();
  void saveReading();
  void returnToList();
  void openGraphs();

  HealthTable& health_;
  bool expanded_ = false;
  int collapsedHeight_ = 0;
  int expandedHeight_ = 0;
};

}  // namespace stw
