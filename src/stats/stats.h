#pragma once
// Stats, the statistics window: 24 figures for a reference run and the runs up
// to it. Its callers fill it; More, asked for by signal, shows the run frequency.

#include "runlog/runlog.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace stw {

enum class TotalTimeForm;

class Stats : public QWidget {
  Q_OBJECT
 public:
  explicit Stats(const RunLog& runs);
  // The main window's Statistics: runs 1..n with run n as the reference; a
  // refusal is shown over mainWindow.
  void FromMainWindow(int n, QWidget* mainWindow);
  // View Statistics of the entry and edit windows: runs 1..n, with the run the
  // window shows standing in for slot n; the run table is left as it was.
  void FromRunWindow(int n, const RunRecord& shown);

  QLineEdit* Rundate;
  QLineEdit* Runtime;
  QLineEdit* Rundistance;
  QLineEdit* Runnum;
  QLineEdit* Runpace;
  QLineEdit* Monthpace;
  QLineEdit* Yearpace;
  QLineEdit* Totalpace;
  QLineEdit* Monthdist;
  QLineEdit* Yeardist;
  QLineEdit* Totaldist;
  QLineEdit* Avedist;
  QLineEdit* Monthtime;
  QLineEdit* Yeartime;
  QLineEdit* Totaltime;
  QLineEdit* Avetime;
  QLineEdit* Proj5k;
  QLineEdit* Proj10k;
  QLineEdit* Projhalf;
  QLineEdit* Projfull;
  QLineEdit* Runcalor;
  QLineEdit* Monthcalor;
  QLineEdit* Yearcalor;
  QLineEdit* Avecalor;
  QPushButton* Command1;  // More
  QPushButton* Command2;  // Continue

 Q_SIGNALS:
  // More: the run frequency, shown over this window.
  void frequencyRequested();
  void returnedToMainWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void Load();
  void ShowFor(QWidget* caller, int n, const RunRecord* shown, TotalTimeForm form);

  const RunLog& runs_;
};

// Said instead of figures when the log holds no run.
QString NoRunsYetText();

}  // namespace stw
