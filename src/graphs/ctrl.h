#pragma once
// CTRL, the graph options window: nine graph buttons, "Plot Races Only" and the
// projected distances. Shown modal from the graph window; created once and then
// hidden between uses, so its check boxes keep their states.

#include "graphs/healthlog.h"
#include "graphs/series.h"
#include "runlog/picklists.h"
#include "runlog/runlog.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace stw {

class Ctrl : public QDialog {
  Q_OBJECT
 public:
  Ctrl(const RunLog& runs, HealthTable& health, const PickLists& picks);

  QPushButton* CmdDist;
  QPushButton* CmdTime;
  QPushButton* CmdPace;
  QPushButton* TimePace;
  QPushButton* CmdProj;
  QPushButton* CmdCal;
  QPushButton* CmdFreq;
  QPushButton* CmdWeight;
  QPushButton* CmdPulse;
  QLabel* SSPanel1;
  QCheckBox* Check1;
  QGroupBox* SSFrame1;
  QLabel* Label1;
  QCheckBox* SSCheck1;
  QCheckBox* SSCheck2;
  QCheckBox* SSCheck3;
  QCheckBox* SSCheck4;
  QCheckBox* SSCheck5;
  QPushButton* Command1;

 Q_SIGNALS:
  // A graph worked out, for the open graph window to draw.
  void graphChosen(const GraphSeries& series);

 private:
  void Load();
  void createControls();
  // Computes the graph and hands it to the graph window, or shows why it
  // cannot and stays open.
  void DrawGraph(GraphKind kind);

  const RunLog& runs_;
  HealthTable& health_;
  const PickLists& picks_;
};

}  // namespace stw
