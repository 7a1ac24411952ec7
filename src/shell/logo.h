#pragma once
// Logo, the About window: the program's name and version, the credits and three
// pictures. "Thanks!!!" slides the shoe across the window and closes it; closing
// it by the frame just closes it.

#include <QDialog>

class QLabel;
class QPushButton;

namespace stw {

class Logo : public QDialog {
  Q_OBJECT
 public:
  explicit Logo(QWidget* parent);

  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label1;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Image1;
  QLabel* Picture3;
  QLabel* Picture2;
  QPushButton* Command2;

 Q_SIGNALS:
  // Each position Picture2 takes during the slide, its left edge in twips.
  void Picture2Moved(int leftTwips);

 private:
  void Load();
  void SlideOutAndClose();
};

// Shows the About window modally over the main window; it is destroyed when it closes.
void ShowAbout(QWidget* mainWindow);

}  // namespace stw
