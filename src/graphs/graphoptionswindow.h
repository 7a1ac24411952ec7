#pragma once
// GraphOptionsWindow (object name CTRL), the graph options window: nine graph buttons, "Plot Races Only" and the
// projected distances. Shown modal from the graph window; created once and then
// hidden between uses, so its check boxes keep their states.

#include "graphs/series.h"
#include "health/healthlog.h"
#include "runlog/picklists.h"
#include "runlog/runlog.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace stw {

class GraphOptionsWindow : public QDialog {
  Q_OBJECT
 public:
  GraphOptionsWindow(const RunLog& runs, HealthTable& health, const PickLists& picks);

  QPushButton* distanceButton = nullptr;
  QPushButton* timeButton = nullptr;
  QPushButton* paceButton = nullptr;
  QPushButton* timeAndPaceButton = nullptr;
  QPushButton* projectedButton = nullptr;
  QPushButton* caloriesButton = nullptr;
  QPushButton* frequencyButton = nullptr;
  QPushButton* weightButton = nullptr;
  QPushButton* pulseButton = nullptr;
  QLabel* hintPanel = nullptr;
  QCheckBox* racesOnlyCheck = nullptr;
  QGroupBox* projectedFrame = nullptr;
  QLabel* plotOnlyLabel = nullptr;
  QCheckBox* marathonCheck = nullptr;
  QCheckBox* halfMarathonCheck = nullptr;
  QCheckBox* tenKCheck = nullptr;
  QCheckBox* fiveKCheck = nullptr;
  QCheckBox* mileCheck = nullptr;
  QPushButton* cancelButton = nullptr;

 Q_SIGNALS:
  // A graph worked out, for the open graph window to draw.
  void graphChosen(const GraphSeries& series);

 private:
  void load();
  void createControls();
  // Computes the graph and hands it to the graph window, or shows why it
  // cannot and stays open.
  void drawGraph(GraphKind kind);

  const RunLog& runs_;
  HealthTable& health_;
  const PickLists& picks_;
};

}  // namespace stw
