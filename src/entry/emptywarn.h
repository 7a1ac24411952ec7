#pragma once

#include <QDialog>

namespace stw {

class Forms;

class EmptyWarn : public QDialog {
  Q_OBJECT
 public:
  explicit EmptyWarn(Forms& forms);
  // Shows the warning modally.
  void Warn();

 private:
  Forms& forms_;
};

}  // namespace stw
