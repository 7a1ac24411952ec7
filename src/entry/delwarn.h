#pragma once

#include <QDialog>

namespace stw {

class Forms;

class DelWarn : public QDialog {
  Q_OBJECT
 public:
  explicit DelWarn(Forms& forms);
  // Asks modally; the answer lands in the program's DeleteConfirmed.
  void Ask();

 private:
  Forms& forms_;
};

}  // namespace stw
