#pragma once
// Form1, the title window. Its Load is the whole start-up: load the run log into
// the table while filling the main list, fill the shared pick-list tables and the
// pick lists of the entry, edit and health windows, then show the main window.

#include <QWidget>

class QLabel;

namespace stw {

class Forms;

class Form1 : public QWidget {
  Q_OBJECT
 public:
  explicit Form1(Forms& forms);
  void Load();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Image1;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;

 private:
  Forms& forms_;
};

}  // namespace stw
