#pragma once
// The manual in a read-only window of the program's own, for a desktop where
// no program reads RTF or the one it names could not be started: the manual's
// headings, paragraphs and table of keys, a find box, and printing through the
// current printer. The line at its foot says why it is shown here.

#include "main/manualtext.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace stw {

class ManualWindow : public QWidget {
  Q_OBJECT
 public:
  ManualWindow(const ManualText& manual, QWidget* parent);

  // Says why the manual is not in the desktop's own program.
  void setReason(const QString& reason);
  // Finds the next place that holds what the find box holds, from the top
  // again after the last; the line at the foot says when there is none.
  bool findNext();
  void print();

  QTextBrowser* text = nullptr;
  QLineEdit* findBox = nullptr;
  QPushButton* findButton = nullptr;
  QPushButton* printButton = nullptr;
  QPushButton* closeButton = nullptr;
  QLabel* status = nullptr;

 private:
  QString reason_;
};

// The manual's blocks as the HTML the window shows and prints.
QString ManualHtml(const ManualText& manual);

}  // namespace stw
