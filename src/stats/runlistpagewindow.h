#pragma once
// RunListPageWindow (object name PrtForm), the run list page: the preview surface shows one page of the run log
// at a time, the buttons page through it, print it, or go back to the main window.

#include "stats/printpage.h"

#include <QMainWindow>
#include <QWidget>

class QMenu;
class QPainter;
class QPushButton;

namespace stw {

// Draws lines of placed items, each item at its column times the font's average
// character width, one line per line spacing, from the top of the widget.
class RunListSurface : public QWidget {
  Q_OBJECT
 public:
  explicit RunListSurface(QWidget* parent);
  // The lines to draw, and which runs they show.
  void setLines(PrintLines lines, const std::string& summary);
  const PrintLines& lines() const { return lines_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PrintLines lines_;
};

class RunListPageWindow : public QMainWindow {
  Q_OBJECT
 public:
  RunListPageWindow(const RunLog& runs, PagingState& paging);
  // The main window's View File: draws the first page for the main list's
  // selected line (0 when none) of its entryCount, shows this window and hides mainWindow.
  void showRunListPreview(QWidget* mainWindow, int selectedSlot, int entryCount);

  RunListSurface* pageSurface = nullptr;
  QPushButton* printButton = nullptr;
  QPushButton* previousPageButton = nullptr;
  QPushButton* nextPageButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QMenu* helpMenu = nullptr;

 Q_SIGNALS:
  void returnedToMainWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void load();
  void nextPage();
  void previousPage();
  void printRunList();
  void showMainWindow();

  const RunLog& runs_;
  PagingState& paging_;
};

}  // namespace stw
