#pragma once
// The face of a window made only of captions and pictures that do not change
// (the title window), painted on a thread while the window goes on the screen.
// The first paint of such a window is mostly loading its fonts; loaded on the
// thread, they are the thread's own, and the window's first paint is one
// picture. What the user sees is the same, pixel for pixel: the face is painted
// as the controls paint themselves, and the controls stay what a screen reader
// reads.
//
// With a store, the face is kept in a file from one start to the next, and a
// start that finds it there needs no fonts before the window is seen. A stored
// face is painted afresh once the window has gone, and kept anew where it
// differs: one start at most shows a face from before a change of fonts.

#include <QImage>
#include <QObject>
#include <QString>

#include <future>
#include <memory>
#include <thread>

class QWidget;

namespace stw {

// Where the title window keeps its face between starts: in the user's cache.
QString TitleFaceStore();

class FaceAhead : public QObject {
  Q_OBJECT

 public:
  // After the window's controls are made and placed, before it is shown: takes
  // what each control shows and starts painting, or reading the face from the
  // store, a file (none if empty). A window with anything else on it, or a
  // control the face would not paint as it does, paints itself.
  explicit FaceAhead(QWidget* window, QString store = {});
  // Waits for the thread, which stops at the next caption: a stored face not
  // yet checked, or checked only in part, stays as it is.
  ~FaceAhead() override;
  FaceAhead(const FaceAhead&) = delete;
  FaceAhead& operator=(const FaceAhead&) = delete;

  // Whether the window's paints are the face's: from the start until the window
  // is painted at another size or pixel ratio than the face's, or is hidden.
  bool standsIn() const { return standsIn_; }
  // The window paints itself from now on.
  void standDown();
  // Whether the face the window showed came from the store.
  bool fromStore() const { return fromStore_; }
  // Checks a stored face now rather than after the window has gone, and
  // returns once the store holds the face as painted now.
  void settle();

  // How long after the window has gone a stored face is checked: the windows
  // that come after it have their start first.
  static constexpr int kCheckDelayMs = 1000;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Work;
  struct Shown {
    QImage face;
    bool fromStore = false;
  };

  void stopFilters();
  void startCheck();

  QWidget* window_;
  std::shared_ptr<Work> work_;
  std::future<Shown> shown_;
  std::thread thread_;
  QImage face_;
  bool standsIn_ = false;
  bool fromStore_ = false;
};

}  // namespace stw
