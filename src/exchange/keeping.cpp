#include "exchange/keeping.h"

#include "exchange/originals.h"
#include "runlog/rundates.h"
#include "platform/files.h"
#include "store/keeper.h"

#include <QFile>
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

RecordedIn RecordingFormatOfName(const std::string& name) {
  for (RecordedIn format : {RecordedIn::Fit, RecordedIn::Tcx, RecordedIn::Gpx})
    if (RecordingFormatName(format) == name) return format;
  return RecordedIn::Other;
}

namespace {

// "2024-05-01" for the name of the kept file, as the export dates a run;
// "0000-00-00" for a run without a calendar date.
std::string DateForName(const RunRecord& run) {
  const std::string date = IsoDateOfRun(run.month, run.day, run.year);
  return date.empty() ? "0000-00-00" : date;
}

}  // namespace

std::vector<Store::PendingKeep> PendingKeepsOf(const std::vector<FileOutcome>& files,
                                               const std::vector<KeepRequest>& requests) {
  std::vector<Store::PendingKeep> pending;
  for (const KeepRequest& request : requests) {
    const std::string format = RecordingFormatName(request.format);
    if (format.empty() || request.file < 0 || request.file >= static_cast<int>(files.size())) continue;
    const FileOutcome& outcome = files[static_cast<std::size_t>(request.file)];
    pending.push_back({0, QFile::encodeName(outcome.path).toStdString(), outcome.entry.toStdString(), format,
                       DateForName(request.run), RunKeyOf(request.run), request.inFile});
  }
  return pending;
}

KeepJob RunKeepJob(const std::vector<Store::PendingKeep>& pending, const std::set<std::string>& knownDigests) {
  KeepJob job;
  const auto problem = [&job](const QString& text) {
    if (job.problem.isEmpty()) job.problem = text;
  };
  // The keeps of each recording, and the recordings of each file on disk.
  std::map<std::pair<std::string, std::string>, std::vector<const Store::PendingKeep*>> byRecording;
  for (const Store::PendingKeep& keep : pending) byRecording[{keep.path, keep.entry}].push_back(&keep);
  std::map<std::string, std::set<QString>> entriesOfPath;
  for (const auto& [recording, _] : byRecording)
    entriesOfPath[recording.first].insert(QString::fromStdString(recording.second));

  // Reading the files again, their digests and their compression are most of
  // the work, and each file's is its own: they run on the machine's cores.
  struct Packed {
    QString error;
    std::map<QString, PackedRecording> entries;
  };
  std::vector<std::pair<std::string, std::set<QString>>> paths(entriesOfPath.begin(), entriesOfPath.end());
  std::vector<Packed> packed(paths.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; (i = next++) < paths.size();) {
      std::map<QString, std::string> originals =
          ReadOriginals(QFile::decodeName(paths[i].first.c_str()), paths[i].second, &packed[i].error);
      for (auto& [entry, bytes] : originals) packed[i].entries[entry] = PackRecording(bytes);
    }
  };
  const std::size_t threads = std::min<std::size_t>(paths.size(), std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> workers;
  for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();

  // Then each written unless kept before, in the files' order, and all made durable together.
  std::set<QString> taken;
  std::set<std::string> known = knownDigests;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!packed[i].error.isEmpty()) problem(packed[i].error);
    for (const auto& [recording, keeps] : byRecording) {
      if (recording.first != paths[i].first) continue;
      // Done with, kept or not: a file gone since is not looked for at every start.
      for (const Store::PendingKeep* keep : keeps) job.done.push_back(keep->id);
      const auto found = packed[i].entries.find(QString::fromStdString(recording.second));
      if (found == packed[i].entries.end()) continue;
      const Store::PendingKeep& first = *keeps.front();
      const QString name = recording.second.empty() ? QFileInfo(QFile::decodeName(recording.first.c_str())).fileName()
                                                    : QString::fromStdString(recording.second);
      KeepOutcome kept;
      if (known.count(found->second.digest)) {
        // The store finds it by its digest; its file stays as it was.
        kept.recording = {0, found->second.digest, {}, name.toStdString(), first.format, found->second.bytes};
        kept.keptBefore = true;
      } else {
        kept = WritePackedRecording(found->second, name, first.format, first.date, taken, false);
        if (!kept.error.isEmpty()) {
          problem(kept.error);
          continue;
        }
        known.insert(found->second.digest);
        ++job.written;
      }
      std::vector<Store::LinkRequest> links;
      for (const Store::PendingKeep* keep : keeps) links.push_back({keep->runKey, keep->part});
      job.keeping.push_back({kept.recording, std::move(links)});
    }
  }
  if (job.written > 0 && !SyncFileSystemOf(RecordingsFolder()))
    problem(QStringLiteral("The kept recordings could not be written out to the disk."));
  return job;
}

KeptRecordings FinishKeepJob(Store& store, KeepJob&& job) {
  KeptRecordings result;
  result.problem = job.problem;
  if (!store.keepAll(job.keeping, job.done)) {
    if (result.problem.isEmpty())
      result.problem = QStringLiteral("The store could not be written (%1).").arg(QString::fromStdString(store.error()));
    return result;
  }
  result.written = job.written;
  for (const Store::Keeping& one : job.keeping) result.linked += static_cast<int>(one.links.size());
  return result;
}

KeptRecordings KeepPendingNow(Store& store) {
  const std::vector<std::string> digests = store.digests();
  return FinishKeepJob(store, RunKeepJob(store.pending(), std::set<std::string>(digests.begin(), digests.end())));
}

void DropPendingOfRunsNotLogged(Store& store, const RunLog& runs) {
  // Nearly always none are pending: the keys of the log's runs are not made for nothing.
  const std::vector<Store::PendingKeep> pending = store.pending();
  if (pending.empty()) return;
  std::set<std::string> logged;
  for (const RunRecord& run : runs.runs()) logged.insert(RunKeyOf(run));
  std::vector<std::int64_t> drop;
  for (const Store::PendingKeep& keep : pending)
    if (!logged.count(keep.runKey)) drop.push_back(keep.id);
  if (!drop.empty()) store.dropPending(drop);
}

}  // namespace stw
