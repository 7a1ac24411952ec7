#pragma once
// The face of a window made only of captions and pictures that do not change
// (the title window), painted on a thread while the window goes on the screen.
// The first paint of such a window is mostly loading its fonts; loaded on the
// thread, they are the thread's own, and the window's first paint is one
// picture. What the user sees is the same, pixel for pixel: the face is painted
// as the controls paint themselves, and the controls stay what a screen reader
// reads.

#include <QImage>
#include <QObject>

#include <future>

class QWidget;

namespace stw {

class FaceAhead : public QObject {
  Q_OBJECT

 public:
  // After the window's controls are made and placed, before it is shown: takes
  // what each control shows and starts painting. A window with anything else
  // on it, or a control the face would not paint as it does, paints itself.
  explicit FaceAhead(QWidget* window);
  // Waits for the painting.
  ~FaceAhead() override;
  FaceAhead(const FaceAhead&) = delete;
  FaceAhead& operator=(const FaceAhead&) = delete;

  // Whether the window's paints are the face's: from the start until the window
  // is painted at another size or pixel ratio than the face's, or is hidden.
  bool StandsIn() const { return standsIn_; }
  // The window paints itself from now on.
  void StandDown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StopFilters();

  QWidget* window_;
  std::future<QImage> painting_;
  QImage face_;
  bool standsIn_ = false;
};

}  // namespace stw
