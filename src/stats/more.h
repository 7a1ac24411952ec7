/*
 * Declares a dialog that holds a reference to a Forms object, which must outlive it.
 */
#pragma once

#include <QDialog>

namespace stw {

class Forms;

class More : public QDialog {
  Q_OBJECT
 public:
  explicit More(Forms& forms);


 private:
  Forms& forms_;
};

}  // namespace stw
