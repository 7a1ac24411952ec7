#include "exchange/keeping.h"

#include "exchange/originals.h"
#include "runlog/rundates.h"
#include "store/keeper.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace stw {

std::string RecordingFormatName(RecordedIn format) {
  switch (format) {
    case RecordedIn::Fit: return "FIT";
    case RecordedIn::Tcx: return "TCX";
    case RecordedIn::Gpx: return "GPX";
    case RecordedIn::Other: break;
  }
  return {};
}

namespace {

// "2024-05-01" for the name of the kept file; "0000-00-00" for a run without a calendar date.
std::string DateForName(const RunRecord& run) {
  const int month = MonthOfName(run.month).value_or(0);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", std::clamp<int>(run.year, 0, 9999), month,
                std::clamp<int>(run.day, 0, 99));
  return text;
}

}  // namespace

KeptRecordings KeepRecordings(Store& store, const std::vector<FileOutcome>& files,
                              const std::vector<KeepRequest>& requests) {
  KeptRecordings result;
  const auto problem = [&result](const QString& text) {
    if (result.problem.isEmpty()) result.problem = text;
  };
  // The requests of each recording, and the recordings of each file on disk.
  std::map<int, std::vector<const KeepRequest*>> byOutcome;
  for (const KeepRequest& request : requests)
    if (request.file >= 0 && request.file < static_cast<int>(files.size()) &&
        !RecordingFormatName(request.format).empty())
      byOutcome[request.file].push_back(&request);
  std::map<QString, std::set<QString>> entriesOfPath;
  for (const auto& [file, _] : byOutcome) entriesOfPath[files[file].path].insert(files[file].entry);

  for (const auto& [path, entries] : entriesOfPath) {
    QString error;
    const std::map<QString, std::string> originals = ReadOriginals(path, entries, &error);
    if (!error.isEmpty()) problem(error);
    for (const auto& [file, wanted] : byOutcome) {
      const FileOutcome& outcome = files[file];
      if (outcome.path != path) continue;
      const auto bytes = originals.find(outcome.entry);
      if (bytes == originals.end()) continue;
      const QString name = outcome.entry.isEmpty() ? QFileInfo(path).fileName() : outcome.entry;
      const KeepRequest& first = *wanted.front();
      KeepOutcome kept = KeepRecordingFile(store, bytes->second, name, RecordingFormatName(first.format),
                                           DateForName(first.run));
      if (!kept.error.isEmpty()) {
        problem(kept.error);
        continue;
      }
      std::vector<Store::LinkRequest> links;
      for (const KeepRequest* request : wanted) links.push_back({RunKeyOf(request->run), request->inFile});
      if (!store.keep(kept.recording, links)) {
        problem(QStringLiteral("The store could not be written (%1).").arg(QString::fromStdString(store.error())));
        continue;
      }
      result.written += kept.keptBefore ? 0 : 1;
      result.linked += static_cast<int>(links.size());
    }
  }
  return result;
}

}  // namespace stw
