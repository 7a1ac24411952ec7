#include "exchange/originals.h"

#include "exchange/archive.h"
#include "exchange/fileoutcome.h"
#include "exchange/formats.h"
#include "exchange/runreader.h"

#include <QFile>

#include <memory>

namespace stw {

namespace {

// What the archive's reading is asked for: the recordings named, collected as they arrive.
struct Wanted {
  const std::set<QString>* entries = nullptr;
  std::map<QString, std::string>* bytes = nullptr;
};
thread_local Wanted* gWanted = nullptr;

// A reader that keeps what it is fed and finds no run.
class Collector : public RunReader {
 public:
  explicit Collector(std::string& into) : into_(into) {}
  void feed(const QByteArray& chunk) override { into_.append(chunk.constData(), static_cast<std::size_t>(chunk.size())); }
  void finish() override {}

 private:
  std::string& into_;
};

bool NamesWanted(const QString& name) {
  return gWanted && (gWanted->entries->count(name) || gWanted->entries->count(QString()));
}

std::unique_ptr<RunReader> CollectorFor(const QString& name, std::string_view, bool) {
  if (!NamesWanted(name)) return nullptr;
  // A bare .gz holds one recording, which the import names by its file alone.
  const QString key = gWanted->entries->count(name) ? name : QString();
  std::string& into = (*gWanted->bytes)[key];
  into.clear();
  return std::make_unique<Collector>(into);
}

QString NoKinds() { return {}; }

const ArchiveTable kCollecting{NamesWanted, CollectorFor, NoKinds};

}  // namespace

std::map<QString, std::string> ReadOriginals(const QString& path, const std::set<QString>& entries, QString* error) {
  std::map<QString, std::string> found;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("%1 could not be read again (%2).").arg(path, file.errorString());
    return found;
  }
  const QByteArray head = file.peek(64);
  const bool archive = IsArchiveHead(std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
  if (!archive) {
    if (!entries.count(QString())) return found;
    if (file.size() > kMaxImportBytes) {
      if (error) *error = QStringLiteral("%1 has grown past what the import reads.").arg(path);
      return found;
    }
    const QByteArray bytes = file.readAll();
    found[QString()] = std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return found;
  }
  Wanted wanted{&entries, &found};
  Wanted* previous = std::exchange(gWanted, &wanted);
  {
    ArchiveReading reading(file, path, kCollecting);
    while (reading.step()) {
    }
    // A recording the archive could not read to its end leaves only part of its bytes.
    for (const FileOutcome& outcome : reading.take())
      if (!outcome.error.isEmpty()) found.erase(outcome.entry);
  }
  gWanted = previous;
  for (const QString& entry : entries)
    if (!found.count(entry) && error && error->isEmpty())
      *error = QStringLiteral("%1 in %2 could not be read again.").arg(entry.isEmpty() ? path : entry, path);
  return found;
}

}  // namespace stw
