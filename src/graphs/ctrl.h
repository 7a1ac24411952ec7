#pragma once
// CTRL, the graph options window: nine graph buttons, "Plot Races Only" and the
// projected distances. Shown modal from the graph window; created once and then
// hidden between uses, so its check boxes keep their states.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace stw {

class Forms;
enum class GraphKind;

class Ctrl : public QDialog {
  Q_OBJECT
 public:
  explicit Ctrl(Forms& forms);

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

 private:
  void Load();
  void createControls();
  // Computes the graph and writes it into the graph window's chart, or shows
  // why it cannot and stays open.
  void DrawGraph(GraphKind kind);

  Forms& forms_;
};

}  // namespace stw
