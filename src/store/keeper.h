#pragma once
// The originals of imported recordings, kept byte for byte and compressed in
// the Recordings folder of the data folder, one file for each distinct content,
// named so a person can tell them apart: "2024-05-01 Morning Run.fit.gz".

#include "store/store.h"

#include <QString>

#include <optional>
#include <set>
#include <string>

namespace stw {

// The folder, in the working directory as the data files are.
QString RecordingsFolder();

struct KeepOutcome {
  KeptRecording recording;  // id 0 when newly written: the store gives it its id
  bool keptBefore = false;  // the store already holds these bytes
  QString error;            // for the user; empty on success
};
// Writes bytes into the folder unless the store already keeps them; date is
// the run's start as "YYYY-MM-DD", format "FIT", "TCX" or "GPX".
KeepOutcome KeepRecordingFile(const Store& store, const std::string& bytes, const QString& originalName,
                              const std::string& format, const std::string& date);

// The same in two steps, for many recordings at once: packing (the digest and
// the gzip, which may run on any thread), then writing, which syncs the file
// when sync is set, or leaves a batch to be synced together (SyncFileSystemOf).
struct PackedRecording {
  std::string digest;  // SHA-256, hex
  std::string packed;  // gzip; empty when there was not memory for it
  std::int64_t bytes = 0;
};
PackedRecording PackRecording(const std::string& bytes);
KeepOutcome KeepPackedRecording(const Store& store, const PackedRecording& recording, const QString& originalName,
                                const std::string& format, const std::string& date, bool sync);
// Writes a recording the store does not keep yet, under a name neither in the
// folder nor in taken (the names a batch chose before it), which it adds to taken.
KeepOutcome WritePackedRecording(const PackedRecording& recording, const QString& originalName, const std::string& format,
                                 const std::string& date, std::set<QString>& taken, bool sync);

// The original bytes of a kept recording, or nothing with error set.
std::optional<std::string> ReadKeptRecording(const KeptRecording& recording, QString* error);

// The name a recording is kept under, before any " (2)" that keeps it apart
// from another of the same name: the date, the original's own name without its
// folders, and ".gz"; characters a file name cannot carry become "_".
QString KeptFileName(const std::string& date, const QString& originalName);

}  // namespace stw
