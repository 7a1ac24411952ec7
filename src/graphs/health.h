#pragma once
// Health, the health log window: a reading of weight and resting pulse picked
// from five lists and appended to Health.dat, and a timed 10-second pulse count
// in the lower area, which only the expanded window shows.

#include "graphs/healthlog.h"
#include "platform/picklist.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace stw {

class Health : public QWidget {
  Q_OBJECT
 public:
  explicit Health(HealthTable& health);

  // The main window's Health hand-over: collapsed, timer stopped, revealed in
  // mainWindow's place.
  void OpenFromMainWindow(QWidget* mainWindow);

  bool IsExpanded() const { return expanded_; }

  QGroupBox* SSFrame1;
  PickList* SSList1;  // month
  PickList* SSList2;  // day
  PickList* SSList3;  // year
  PickList* SSlist4;  // weight
  PickList* SSList5;  // pulse
  QLabel* SSPanel1;
  QLabel* SSPanel2;
  QLabel* SSPanel3;
  QLabel* SSPanel4;
  QLabel* SSPanel5;
  QPushButton* SSCommand2;  // Cancel
  QPushButton* SSCommand4;  // Check Your Pulse Now
  QPushButton* SSCommand3;  // Graphs
  QPushButton* SSCommand1;  // Save
  QLabel* Label1;
  QPushButton* SSCommand5;  // START
  QLabel* SSPanel6;         // STOP
  QLabel* Label2;
  QLineEdit* Text1;
  QTimer* Timer1;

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
  void Load();
  void SetExpanded(bool expanded);
  void ShowCountControls(bool shown);
  void Timer1Timer();
  void CountEntered();
  void SaveReading();
  void ReturnToList();
  void OpenGraphs();

  HealthTable& health_;
  bool expanded_ = false;
  int collapsedHeight_ = 0;
  int expandedHeight_ = 0;
};

}  // namespace stw
