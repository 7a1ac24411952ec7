#pragma once

#include <QDialog>

namespace stw {

class Forms;

class Ctrl : public QDialog {
  Q_OBJECT
 public:
  explicit Ctrl(Forms& forms);


 private:
  Forms& forms_;
};

}  // namespace stw
