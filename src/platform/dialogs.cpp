/*
 * Shows message boxes, input boxes and file dialogs, or answers in their place from a script.
 * While a script is set, each dialog function records what it was asked to show and takes its
 * answer from one of the script's queues, without opening a window. Otherwise it runs the Qt
 * dialog and turns the outcome into a classic button number, a text or paths. An empty text or
 * list stands for a cancelled dialog. The script pointer is shared by all of them, so it has to be
 * set before the first call it should answer.
 */
#include "platform/dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

namespace stw {

namespace {
DialogScript* g_script = nullptr;

// A style packs two choices into one number: the low three bits pick the buttons and the bits
// under 0x70 the icon. A style of 36, for instance, gives 4 here and 32 in IconFor.
BoxStyle ButtonsOf(BoxStyle style) { return static_cast<BoxStyle>(static_cast<int>(style) & 7); }

QMessageBox::StandardButtons ButtonsFor(BoxStyle style) {
  switch (ButtonsOf(style)) {
    case BoxStyle::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxStyle::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case BoxStyle::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxStyle::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case BoxStyle::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
  }
}

QMessageBox::Icon IconFor(BoxStyle style) {
  switch (static_cast<BoxStyle>(static_cast<int>(style) & 0x70)) {
    case BoxStyle::Critical: return QMessageBox::Critical;
    case BoxStyle::Question: return QMessageBox::Question;
    case BoxStyle::Exclamation: return QMessageBox::Warning;
    case BoxStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Takes an int so that it can switch on any Qt button value; one without a classic counterpart
// counts as Cancel.
int ClassicAnswer(int button) {
  switch (button) {
    case QMessageBox::Ok: return kOk;
    case QMessageBox::Cancel: return kCancel;
    case QMessageBox::Abort: return kAbort;
    case QMessageBox::Retry: return kRetry;
    case QMessageBox::Ignore: return kIgnore;
    case QMessageBox::Yes: return kYes;
    case QMessageBox::No: return kNo;
    default: return kCancel;
  }
}

QString WithSuffix(QString name, const QString& suffix) {
  // An empty name means the dialog was cancelled. Adding the suffix would turn it into a name like
  // ".txt" that callers take for a choice.
  if (name.isEmpty()) return name;
  const QString ending = QLatin1Char('.') + suffix;
  // Case is ignored, so "RUNS.TXT" with the suffix "txt" stays as it is.
  if (!name.endsWith(ending, Qt::CaseInsensitive)) name += ending;
  return name;
}

// The script's next answer, or none (Cancel) once it has run out.
template <typename T>
T NextAnswer(std::deque<T>& answers) {
  if (answers.empty()) return {};
  // The answer is moved out first, since pop_front destroys the element.
  T answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

// The standard save dialog, which asks before it replaces a file. It adds the
// suffix before it checks for an existing file; adding it afterwards would
// replace a file nobody was asked about.
QString RealSaveDialog(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                       const QString& suffix) {
  QFileDialog dialog(parent, title, start, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}
}  // namespace

QString ProgramName() { return QStringLiteral("Stridewise"); }

// Only the address is kept: the script must outlive its use here, and null brings the real dialogs
// back.
void SetDialogScript(DialogScript* script) { g_script = script; }

int MsgBox(QWidget* parent, const QString& text, BoxStyle style, const QString& title) {
  if (g_script) {
    g_script->shown.push_back({text, static_cast<int>(style), title, false});
    // Unlike the other dialogs, which read an exhausted queue as a cancel, a message box then
    // answers OK.
    if (g_script->answers.empty()) return kOk;
    int answer = g_script->answers.front();
    g_script->answers.pop_front();
    return answer;
  }
  QMessageBox box(IconFor(style), title.isEmpty() ? ProgramName() : title, text, ButtonsFor(style), parent);
  // Closing the box with Escape or its frame answers Cancel where there is one.
  if (box.standardButtons() & QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
  int pressed = box.exec();
  // These results mean that no button was recorded as pressed. A box with OK alone has no other
  // answer to give, so closing it counts as OK; for the rest it is Cancel.
  if (pressed == 0 || pressed == -1) return ButtonsOf(style) == BoxStyle::Ok ? kOk : kCancel;
  return ClassicAnswer(box.standardButton(box.clickedButton()));
}

QString InputBox(QWidget* parent, const QString& prompt, const QString& title) {
  if (g_script) {
    g_script->shown.push_back({prompt, 0, title, true});
    if (g_script->inputs.empty()) return {};
    QString answer = g_script->inputs.front();
    g_script->inputs.pop_front();
    return answer;
  }
  bool ok = false;
  QString text = QInputDialog::getText(parent, title.isEmpty() ? ProgramName() : title, prompt, QLineEdit::Normal,
                                       QString(), &ok);
  // OK on an empty box and Cancel both give a text that is empty, so a caller testing isEmpty
  // treats them alike.
  return ok ? text : QString();
}

QString SaveFileName(QWidget* parent, const QString& title, const QString& suggestedName, const QString& kind,
                     const QString& suffix) {
  if (g_script) {
    // Recorded among the message boxes rather than in fileDialogs, with saveFile set to tell it
    // apart.
    ShownBox shown{suggestedName, 0, title, false};
    shown.saveFile = true;
    g_script->shown.push_back(shown);
    // A scripted name gets its suffix as a real one does, and an empty answer stays empty.
    return WithSuffix(NextAnswer(g_script->fileNames), suffix);
  }
  return WithSuffix(RealSaveDialog(parent, title.isEmpty() ? ProgramName() : title, suggestedName,
                                   QStringLiteral("%1 (*.%2)").arg(kind, suffix), suffix),
                    suffix);
}

QStringList OpenFilesDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
  if (g_script) {
    g_script->fileDialogs.push_back({title, folder, filter, false, {}});
    return NextAnswer(g_script->openFiles);
  }
  // Qt's dialog writes its own settings as it goes (some milliseconds under a
  // lock): the last one is kept until the next is opened, or its parent goes,
  // so that the write never comes between the files picked and their preview.
  static QPointer<QFileDialog> last;
  // The QPointer turns null if the parent has already destroyed the dialog, which makes this
  // delete do nothing instead of freeing it twice.
  delete last.data();
  auto* dialog = new QFileDialog(parent, title, folder, filter);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  QStringList picked;
  if (dialog->exec() == QDialog::Accepted) picked = dialog->selectedFiles();
  last = dialog;
  return picked;
}

QString FolderDialog(QWidget* parent, const QString& title, const QString& folder) {
  if (g_script) {
    g_script->fileDialogs.push_back({title, folder, {}, false, {}});
    // Folders come from the same queue as SaveFileName's names, so a script that uses both must
    // list its answers in the order of the calls.
    return NextAnswer(g_script->fileNames);
  }
  return QFileDialog::getExistingDirectory(parent, title, folder);
}

QString SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedPath, const QString& filter,
                       const QString& defaultSuffix) {
  if (g_script) {
    g_script->fileDialogs.push_back({title, suggestedPath, filter, true, {}});
    // The scripted path is returned as given; no default suffix is added to it.
    return NextAnswer(g_script->saveFiles);
  }
  return RealSaveDialog(parent, title, suggestedPath, filter, defaultSuffix);
}

// chosenFilter works both ways: on entry it is the filter to preselect, and after an accepted
// dialog it is the one the user left selected. Cancelling the real dialog leaves it unchanged.
QString SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedPath, const QString& filter,
                       const QString& defaultSuffix, QString& chosenFilter) {
  if (g_script) {
    // Records the caller's filter before the scripted answer below can replace it.
    g_script->fileDialogs.push_back({title, suggestedPath, filter, true, chosenFilter});
    // Each call takes one entry from both queues, even when the file answer is a cancel. An empty
    // filter entry keeps the caller's filter and holds the place, so that later entries stay
    // paired with their files.
    QString picked = NextAnswer(g_script->saveFilters);
    if (!picked.isEmpty()) chosenFilter = picked;
    return NextAnswer(g_script->saveFiles);
  }
  QFileDialog dialog(parent, title, suggestedPath, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(defaultSuffix);
  if (!chosenFilter.isEmpty()) dialog.selectNameFilter(chosenFilter);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  chosenFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().constFirst();
}

}  // namespace stw
