/*
 * Connects the health table with Health.dat: loading reads the whole file, parses it into the
 * table and reports the count and any read error, and saving formats the counted slots and
 * replaces the file.
 */
#include "graphs/healthfile.h"

#include "platform/dialogs.h"
#include "platform/files.h"

namespace stw {

namespace {
const QString kHealthLogName = QStringLiteral("Health.dat");
const QString kHealthBadName = QStringLiteral("Health.bad");
}  // namespace

HealthFileLoad LoadHealthLogFile(Program& program) {
  HealthFileLoad load;
  load.summary.dataFile = DataFilePath(kHealthLogName);
  ReadResult read = ReadWholeFile(load.summary.dataFile);
  if (!read.error.isEmpty()) {
    load.summary.error = read.error;
    return load;
  }
  HealthLoad parsed = ParseHealthLog(read.bytes, program.health);
  load.count = parsed.count;
  // The next save rewrites Health.dat from the table alone, so lines that got no slot go to
  // Health.bad.
  SetAsideLines(DataFilePath(kHealthBadName), parsed.setAside, load.summary);
  return load;
}

bool SaveHealthLog(QWidget* parent, const Program& program, int count) {
  QString error = WriteFileAtomically(DataFilePath(kHealthLogName), FormatHealthLog(program.health, count));
  if (error.isEmpty()) return true;
  MsgBox(parent, error + QStringLiteral("\n\nThe reading was not saved; the file on disk is unchanged."), 16);
  return false;
}

}  // namespace stw
