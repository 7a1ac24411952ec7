#pragma once
// AboutWindow (object name Logo), the About window: the program's name and version, the credits and three
// pictures. "Thanks!!!" slides the shoe across the window and closes it; closing
// it by the frame just closes it.

#include <QDialog>

class QLabel;
class QPushButton;

namespace stw {

class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent);

  QLabel* titleLabel = nullptr;
  QLabel* broughtByLabel = nullptr;
  QLabel* copyrightLabel = nullptr;
  QLabel* companyLabel = nullptr;
  QLabel* postBoxLabel = nullptr;
  QLabel* townLabel = nullptr;
  QLabel* telephoneLabel = nullptr;
  QLabel* runnerPicture = nullptr;
  QLabel* stopwatchPicture = nullptr;
  QLabel* shoePicture = nullptr;
  QPushButton* thanksButton = nullptr;

 Q_SIGNALS:
  // Each position the shoe takes during the slide, its left edge in twips.
  void shoeMoved(int leftTwips);

 private:
  void load();
  void slideOutAndClose();
};

// Shows the About window modally over the main window; it is destroyed when it closes.
void ShowAbout(QWidget* mainWindow);

}  // namespace stw
