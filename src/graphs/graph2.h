/*
 * Declares a bare main window around a borrowed Forms object.
 */
#pragma once

#include <QMainWindow>

namespace stw {

class Forms;

class Graph2 : public QMainWindow {
  Q_OBJECT
 public:
  explicit Graph2(Forms& forms);


 private:
  Forms& forms_;
};

}  // namespace stw
