#pragma once
// Message boxes and the input box. A box's style is its buttons and its icon,
// combined as BoxStyle::OkCancel | BoxStyle::Critical; the values are the classic
// codes (0 OK, 1 OK and Cancel, 4 Yes and No ...; +16 critical stop, +32 question,
// +48 exclamation, +64 information), which is what a script records. The button
// pressed comes back as 1 = OK, 2 = Cancel, 3 = Abort, 4 = Retry, 5 = Ignore,
// 6 = Yes, 7 = No. An empty title shows the program's name.
//
// The standard file dialogs: one to open several files, one to save a file that
// asks before it replaces one (the default suffix added first, so the name it
// asks about is the name written).
//
// Tests install a DialogScript: every box and file dialog is then recorded
// instead of shown, and answered from the script (OK, an empty input, or no
// file, when it runs out).

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

class QWidget;

namespace stw {

enum MsgButton { kOk = 1, kCancel = 2, kAbort = 3, kRetry = 4, kIgnore = 5, kYes = 6, kNo = 7 };

enum class BoxStyle : int {
  Ok = 0,
  OkCancel = 1,
  AbortRetryIgnore = 2,
  YesNoCancel = 3,
  YesNo = 4,
  RetryCancel = 5,
  Critical = 16,
  Question = 32,
  Exclamation = 48,
  Information = 64,
};

constexpr BoxStyle operator|(BoxStyle buttons, BoxStyle icon) {
  return static_cast<BoxStyle>(static_cast<int>(buttons) | static_cast<int>(icon));
}

int MsgBox(QWidget* parent, const QString& text, BoxStyle style = BoxStyle::Ok, const QString& title = {});
// The text typed, or an empty text on Cancel.
QString InputBox(QWidget* parent, const QString& prompt, const QString& title = {});
// The standard save dialog for one kind of file ("PDF files", "pdf"): the name
// chosen, always ending in ".suffix", or an empty text on Cancel.
QString SaveFileName(QWidget* parent, const QString& title, const QString& suggestedName, const QString& kind,
                     const QString& suffix);

// The files picked, or none on Cancel. filter as QFileDialog takes it: "GPX files (*.gpx);;All files (*)".
QStringList OpenFilesDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
// The file to write, confirmed when it exists, or an empty text on Cancel.
QString SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedPath, const QString& filter,
                       const QString& defaultSuffix);

// The same, offering chosenFilter (one of filter's) first; on a name it holds
// the filter the user left chosen.
QString SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedPath, const QString& filter,
                       const QString& defaultSuffix, QString& chosenFilter);

// The folder picked, or an empty text on Cancel; a script answers it from fileNames.
QString FolderDialog(QWidget* parent, const QString& title, const QString& folder);

struct ShownBox {
  QString text;
  int code = 0;   // the box's BoxStyle as its classic code
  QString title;  // as the program passed it; empty means the program's name
  bool input = false;
  bool saveFile = false;  // a save dialog; text is the suggested name
};

struct ShownFileDialog {
  QString title;
  QString start;  // the folder or suggested path it opened at
  QString filter;
  bool save = false;
  QString chosenFilter;  // the filter offered first, where the program chose one
};

struct DialogScript {
  std::deque<int> answers;       // for message boxes
  std::deque<QString> inputs;    // for input boxes
  std::deque<QString> fileNames; // for save dialogs, as typed; empty cancels
  std::vector<ShownBox> shown;
  std::deque<QStringList> openFiles;  // for the open dialog
  std::deque<QString> saveFiles;      // for the save dialog: a name the user has confirmed
  std::vector<ShownFileDialog> fileDialogs;
  std::deque<QString> saveFilters;  // the filter picked in the save dialog; none keeps the one offered
};

void SetDialogScript(DialogScript* script);  // nullptr shows real boxes again

QString ProgramName();

}  // namespace stw
