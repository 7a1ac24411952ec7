#include "exchange/keeping.h"

#include "exchange/originals.h"
#include "runlog/rundates.h"
#include "platform/files.h"
#include "store/keeper.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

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

  // Reading the files again, their digests and their compression are most of
  // the work, and each file's is its own: they run on the machine's cores.
  struct Packed {
    QString error;
    std::map<QString, PackedRecording> entries;
  };
  std::vector<std::pair<QString, std::set<QString>>> paths(entriesOfPath.begin(), entriesOfPath.end());
  std::vector<Packed> packed(paths.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; (i = next++) < paths.size();) {
      std::map<QString, std::string> originals = ReadOriginals(paths[i].first, paths[i].second, &packed[i].error);
      for (auto& [entry, bytes] : originals) packed[i].entries[entry] = PackRecording(bytes);
    }
  };
  const std::size_t threads = std::min<std::size_t>(paths.size(), std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> workers;
  for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();

  // Then, in the file order, each written unless kept before, all made durable
  // together, and only then linked, in one transaction.
  std::vector<Store::Keeping> keeping;
  int written = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!packed[i].error.isEmpty()) problem(packed[i].error);
    for (const auto& [file, wanted] : byOutcome) {
      const FileOutcome& outcome = files[file];
      if (outcome.path != paths[i].first) continue;
      const auto recording = packed[i].entries.find(outcome.entry);
      if (recording == packed[i].entries.end()) continue;
      const QString name = outcome.entry.isEmpty() ? QFileInfo(outcome.path).fileName() : outcome.entry;
      const KeepRequest& first = *wanted.front();
      KeepOutcome kept = KeepPackedRecording(store, recording->second, name, RecordingFormatName(first.format),
                                             DateForName(first.run), false);
      if (!kept.error.isEmpty()) {
        problem(kept.error);
        continue;
      }
      std::vector<Store::LinkRequest> links;
      for (const KeepRequest* request : wanted) links.push_back({RunKeyOf(request->run), request->inFile});
      written += kept.keptBefore ? 0 : 1;
      keeping.push_back({kept.recording, std::move(links)});
    }
  }
  if (written > 0 && !SyncFileSystemOf(RecordingsFolder()))
    problem(QStringLiteral("The kept recordings could not be written out to the disk."));
  if (!store.keepAll(keeping)) {
    problem(QStringLiteral("The store could not be written (%1).").arg(QString::fromStdString(store.error())));
    return result;
  }
  result.written = written;
  for (const Store::Keeping& one : keeping) result.linked += static_cast<int>(one.links.size());
  return result;
}

}  // namespace stw
