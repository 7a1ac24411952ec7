/*
 * Reads Health.dat into the shared health table and writes the table back as one file. Loading
 * parses the bytes, hands the rejected lines on for Health.bad and leaves a flag in the table
 * telling whether the file still holds readings that were not taken in. Saving passes that flag to
 * SaveDataFile, so a save relies on the load that came before it.
 */
#include "health/healthfile.h"

#include "platform/files.h"

#include <new>

namespace stw {

namespace {
const QString kHealthLogName = QStringLiteral("Health.dat");
const QString kHealthBadName = QStringLiteral("Health.bad");
}  // namespace

HealthFileLoad LoadHealthLogFile(HealthTable& health) {
  HealthFileLoad load;
  load.summary.dataFile = DataFilePath(kHealthLogName);
  const QString fullLog = QStringLiteral("a health log of %1 readings").arg(kMaxReadings);
  health.fileHoldsUnloadedReadings = false;
  try {
    DataFileRead read = ReadDataFile(load.summary.dataFile, fullLog);
    if (!read.error.isEmpty()) {
      load.summary.error = read.error;
      health.fileHoldsUnloadedReadings = true;
      return load;
    }
    HealthLoad parsed = ParseHealthLog(read.bytes, health);
    load.count = parsed.count;
    SetAsideLines(DataFilePath(kHealthBadName), parsed.setAside, load.summary);
    NoteBeyondCapacity(load.summary, QStringLiteral("readings"), kMaxReadings, parsed.beyondCapacity,
                       parsed.firstBeyond, parsed.lastBeyond);
  } catch (const std::bad_alloc&) {
    // Resetting the result wipes the path with the rest, so it is copied out first and put back.
    const QString dataFile = load.summary.dataFile;
    load = HealthFileLoad{};
    load.summary.dataFile = dataFile;
    load.summary.error = OutOfMemoryReason(dataFile, fullLog);
  }
  // Set last, because every step above reports through the same summary; an error from any of them
  // keeps the later save from replacing the file.
  health.fileHoldsUnloadedReadings = !load.summary.error.isEmpty();
  return load;
}

bool SaveHealthLog(QWidget* parent, const HealthTable& health, int count) {
  const QString path = DataFilePath(kHealthLogName);
  return SaveDataFile(parent, path, health.fileHoldsUnloadedReadings, FormatHealthLog(health, count),
                      QStringLiteral("%1 was not saved: it holds readings that could not be read, and saving would "
                                     "replace them.\n\nThe reading was not saved; the file on disk is unchanged.")
                          .arg(path),
                      QStringLiteral("\n\nThe reading was not saved; the file on disk is unchanged."));
}

}  // namespace stw
