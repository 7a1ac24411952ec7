#pragma once

#include <QWidget>

namespace stw {

class Forms;

class Stats : public QWidget {
  Q_OBJECT
 public:
  explicit Stats(Forms& forms);
  // The main window's Statistics: runs 1..n with run n as the reference.
  void FromMainWindow(int n);

 private:
  Forms& forms_;
};

}  // namespace stw
