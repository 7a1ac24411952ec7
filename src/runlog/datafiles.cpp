#include "runlog/datafiles.h"

#include "platform/dialogs.h"
#include "platform/files.h"

#include <QFileInfo>

#include <set>

namespace stw {

namespace {
const QString kRunLogName = QStringLiteral("Rezured.dat");
const QString kRunBadName = QStringLiteral("Rezured.bad");
}  // namespace

void SetAsideLines(const QString& badFile, const std::vector<std::string>& lines, LoadSummary& summary) {
  summary.badFile = badFile;
  summary.setAside = static_cast<int>(lines.size());
  if (lines.empty()) return;
  // A line set aside at an earlier start is still in the data file until the
  // next save, so the .bad file takes only what it does not already hold.
  ReadResult existing = ReadWholeFile(badFile);
  std::set<std::string> held;
  std::string_view rest = existing.bytes;
  while (!rest.empty()) {
    std::size_t lf = rest.find('\n');
    std::size_t end = lf == std::string_view::npos ? rest.size() : lf + 1;
    std::string line(rest.substr(0, end));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    held.insert(line);
    rest.remove_prefix(end);
  }
  std::string toAdd;
  for (const std::string& raw : lines) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (held.insert(line).second) toAdd += line + "\r\n";
  }
  if (toAdd.empty()) return;
  QString error = AppendToFile(badFile, toAdd);
  if (!error.isEmpty()) summary.error = error;
}

LoadSummary LoadRunLogFile(Program& program) {
  LoadSummary summary;
  summary.dataFile = DataFilePath(kRunLogName);
  ReadResult read = ReadWholeFile(summary.dataFile);
  program.runs.Clear();
  if (!read.error.isEmpty()) {
    summary.error = read.error;
    return summary;
  }
  LoadOutcome outcome = ParseRunLog(read.bytes, program.runs);
  SetAsideLines(DataFilePath(kRunBadName), outcome.setAside, summary);
  return summary;
}

void ReportLoadProblems(QWidget* parent, const LoadSummary& summary) {
  QString text;
  if (summary.setAside > 0) {
    QString where = QFileInfo(summary.badFile).absoluteFilePath();
    text = summary.setAside == 1
               ? QStringLiteral("1 line of %1 could not be read. It has been kept unchanged in %2.")
                     .arg(summary.dataFile, where)
               : QStringLiteral("%1 lines of %2 could not be read. They have been kept unchanged in %3.")
                     .arg(summary.setAside)
                     .arg(summary.dataFile, where);
  }
  if (!summary.error.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + summary.error;
  if (!text.isEmpty()) MsgBox(parent, text, 48);
}

bool SaveRunLog(QWidget* parent, const Program& program) {
  QString error = WriteFileAtomically(DataFilePath(kRunLogName), FormatRunLog(program.runs));
  if (error.isEmpty()) return true;
  MsgBox(parent, error + QStringLiteral("\n\nYour change is kept while the program runs; the file on disk is unchanged."),
         16);
  return false;
}

}  // namespace stw
