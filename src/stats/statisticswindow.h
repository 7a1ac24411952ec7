#pragma once
// StatisticsWindow (object name Stats), the statistics window: 24 figures for a reference run and the runs up
// to it. Its callers fill it; the run frequency window, asked for by signal, shows the run frequency.

#include "runlog/runlog.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace stw {

enum class TotalTimeForm;

class StatisticsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit StatisticsWindow(const RunLog& runs);
  // The main window's Statistics: runs 1..n with run n as the reference; a
  // refusal is shown over mainWindow.
  void fromMainWindow(int n, QWidget* mainWindow);
  // View Statistics of the entry and edit windows: runs 1..n, with the run the
  // window shows standing in for slot n; the run log is left as it was.
  void fromRunWindow(int n, const RunRecord& shown);

  QLineEdit* runDateBox = nullptr;
  QLineEdit* runTimeBox = nullptr;
  QLineEdit* runDistanceBox = nullptr;
  QLineEdit* runNumberBox = nullptr;
  QLineEdit* runPaceBox = nullptr;
  QLineEdit* monthPaceBox = nullptr;
  QLineEdit* yearPaceBox = nullptr;
  QLineEdit* totalPaceBox = nullptr;
  QLineEdit* monthDistanceBox = nullptr;
  QLineEdit* yearDistanceBox = nullptr;
  QLineEdit* totalDistanceBox = nullptr;
  QLineEdit* averageDistanceBox = nullptr;
  QLineEdit* monthTimeBox = nullptr;
  QLineEdit* yearTimeBox = nullptr;
  QLineEdit* totalTimeBox = nullptr;
  QLineEdit* averageTimeBox = nullptr;
  QLineEdit* projected5kBox = nullptr;
  QLineEdit* projected10kBox = nullptr;
  QLineEdit* projectedHalfBox = nullptr;
  QLineEdit* projectedFullBox = nullptr;
  QLineEdit* runCaloriesBox = nullptr;
  QLineEdit* monthCaloriesBox = nullptr;
  QLineEdit* yearCaloriesBox = nullptr;
  QLineEdit* averageCaloriesBox = nullptr;
  QPushButton* moreButton = nullptr;
  QPushButton* continueButton = nullptr;

 Q_SIGNALS:
  // More: the run frequency, shown over this window.
  void frequencyRequested();
  void returnedToMainWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void load();
  void showFor(QWidget* caller, int n, const RunRecord* shown, TotalTimeForm form);

  const RunLog& runs_;
};


}  // namespace stw
