#pragma once

#include <QMainWindow>

namespace stw {

class Forms;

class PrtForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit PrtForm(Forms& forms);
  // The main window's View File: draws the first page, shows this window and hides the main window.
  void ShowRunListPreview();

 private:
  Forms& forms_;
};

}  // namespace stw
