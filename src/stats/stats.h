#pragma once

#include "runlog/runtable.h"

#include <QWidget>

namespace stw {

class Forms;

class Stats : public QWidget {
  Q_OBJECT
 public:
  explicit Stats(Forms& forms);
  // The main window's Statistics: runs 1..n with run n as the reference.
  void FromMainWindow(int n);
  // View Statistics of the entry and edit windows: runs 1..n, with the run the
  // window shows standing in for slot n; the run table is left as it was.
  void FromRunWindow(int n, const RunRecord& shown);

 private:
  Forms& forms_;
};

}  // namespace stw
