#pragma once
// RecordsWindow (object name Records), the records and predictions window: the
// fastest three runs of each race distance, and the times Riegel's rule, the
// VDOT model and Cameron's model predict from the best run of the last weeks.
// Opened from the main window, which it hides until Close.

#include "stats/predictiontable.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace stw {

class RecordsWindow : public QWidget {
  Q_OBJECT
 public:
  // recordingRecords gives the best efforts inside kept recordings of a
  // distance; without it the records come from the log's runs alone.
  RecordsWindow(const RunLog& runs, ExtraRecords recordingRecords);
  // The distances box hears no more: its focus leaves as the window goes.
  ~RecordsWindow() override;

  // Works out both tables for today, shows this window and hides mainWindow.
  void openFromMainWindow(QWidget* mainWindow);

  QLabel* recordsLabel = nullptr;
  QTableWidget* recordsTable = nullptr;
  QLabel* weeksLabel = nullptr;
  QSpinBox* weeksBox = nullptr;
  QTableWidget* predictionsTable = nullptr;
  QLabel* basisLabel = nullptr;
  QLabel* modelsLabel = nullptr;
  // The runner's own distances, in miles, kept in STW.INI.
  QLabel* otherDistancesLabel = nullptr;
  QLineEdit* otherDistancesBox = nullptr;
  QPushButton* printButton = nullptr;
  QPushButton* closeButton = nullptr;

 Q_SIGNALS:
  void returnedToMainWindow();
  // A record from a recording was opened (Enter or a double click on its row).
  void runDetailsRequested(int slot);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createControls();
  void showRecords();
  void showPredictions();
  void printTables();
  void openRecord(int row);
  void takeOtherDistances();

  const RunLog& runs_;
  ExtraRecords recordingRecords_;
  std::vector<double> otherMiles_;
  // Each row of the records table: the run and source it shows, none for "no record".
  std::vector<std::optional<PersonalRecord>> recordRows_;
};

// The distances the runner added to the records, in miles, as STW.INI keeps them.
std::vector<double> OtherRecordDistances();

}  // namespace stw
