#pragma once
// A fresh program in its own temporary working directory, with every scripted
// seam installed: dialogs, a fixed today, the program's ending caught instead of
// performed, print setup declined.

#include "app/forms.h"
#include "main/mainwindow.h"
#include "runlog/runlistmodel.h"
#include "platform/seams.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QAbstractItemView>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>

namespace stw::test {

// The lines a list shows, as its model gives them to the screen and to a screen reader.
QStringList Lines(const QAbstractItemView* list);

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file in the working directory, bytes exactly as given.
  void writeFile(const QString& name, const std::string& bytes);
  std::string readFile(const QString& name) const;
  bool fileExists(const QString& name) const;

  // Runs the start-up sequence over whatever files the test has written.
  void startProgram();
  // The program and its windows made anew, as the next start makes them, not
  // started yet; its files and what it keeps between starts stay.
  void makeProgramAgain();
  // Writes Rezured.dat and runs the start-up over it.
  void startWithRunLog(const std::string& bytes);
  // Clicks the main list's line of a slot (1-based), as a user selects a run.
  void selectRun(int slot);
  // File, then the item's mnemonic, on the keyboard.
  void chooseFileItem(Qt::Key key);
  // Clicks a line of any list (0-based row), scrolled into view first.
  static void clickRow(QAbstractItemView* list, int row);
  // The main list's lines.
  QStringList runLines() const;
  // The main list's current row, -1 for none.
  int currentRunRow() const;
  // Makes a row of the main list current and selected, -1 none, as the program does.
  void setCurrentRunRow(int row);

  // Finds a control of a window by object name; fails the test when it is missing.
  template <typename T>
  T* find(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control named " << name;
    return found;
  }

  QTemporaryDir dir_;
  QString previousDir_;
  // Outlives the windows, which may still show a box as they go.
  ScriptedSeams seams_{QDate(1995, 3, 10)};
  DialogScript& dialogs_ = seams_.dialogs;
  const int& endedPrograms_ = seams_.endedPrograms;
  std::unique_ptr<Program> program_;
  std::unique_ptr<Forms> forms_;
};

}  // namespace stw::test
