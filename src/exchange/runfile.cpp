#include "exchange/runfile.h"

#include <QFileInfo>

namespace stw {

namespace {
constexpr qint64 kChunkBytes = 256 * 1024;

QString Megabytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }
}  // namespace

RunFileReading::RunFileReading(const QString& path, qint64 byteLimit) : limit_(byteLimit), file_(path) {
  outcome_.path = path;
  QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1StringView("gpx") || suffix == QLatin1StringView("tcx")) kind_ = Kind::Xml;
  else if (suffix == QLatin1StringView("csv")) kind_ = Kind::Csv;
}

RunFileReading::~RunFileReading() = default;

void RunFileReading::Fail(const QString& reason) {
  outcome_.error = reason;
  outcome_.runs.clear();
  file_.close();
  done_ = true;
}

void RunFileReading::Open() {
  opened_ = true;
  QFileInfo info(file_.fileName());
  if (info.isDir()) return Fail(QStringLiteral("It is a folder, not a file."));
  if (!file_.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("It could not be opened: %1.").arg(file_.errorString()));
  size_ = file_.size();
  if (size_ > limit_)
    Fail(QStringLiteral("It is %1 MB, larger than any recording of a run (at most %2 MB are read).")
             .arg(Megabytes(size_), Megabytes(limit_)));
}

bool RunFileReading::Step() {
  if (done_) return false;
  if (!opened_) {
    Open();
    return !done_;
  }
  QByteArray chunk = file_.read(kChunkBytes);
  if (chunk.isEmpty()) {
    if (file_.error() != QFileDevice::NoError)
      Fail(QStringLiteral("It could not be read: %1.").arg(file_.errorString()));
    else
      FinishReading();
    return false;
  }
  read_ += chunk.size();
  // A file can grow while it is read, or report no size at all.
  if (read_ > limit_) {
    Fail(QStringLiteral("It is larger than any recording of a run (at most %1 MB are read).").arg(Megabytes(limit_)));
    return false;
  }
  Feed(chunk);
  return !done_;
}

void RunFileReading::Feed(const QByteArray& chunk) {
  if (kind_ == Kind::Unknown) {
    // A name that says nothing: XML starts with a tag, after any byte-order mark and blanks.
    QByteArray head = chunk.startsWith("\xEF\xBB\xBF") ? chunk.mid(3) : chunk;
    kind_ = head.trimmed().startsWith('<') ? Kind::Xml : Kind::Csv;
  }
  if (kind_ == Kind::Xml) {
    xml_.Feed(chunk);
    if (xml_.failed()) Fail(xml_.error());
  } else {
    csv_.Feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
    if (csv_.failed()) Fail(QString::fromStdString(csv_.error()));
  }
}

void RunFileReading::FinishReading() {
  file_.close();
  if (kind_ == Kind::Csv || kind_ == Kind::Unknown) {
    csv_.Finish();
    if (csv_.failed()) return Fail(QString::fromStdString(csv_.error()));
    outcome_.runs = std::move(csv_.runs());
    if (outcome_.runs.empty()) return Fail(QStringLiteral("It holds no runs."));
  } else {
    xml_.Finish();
    if (xml_.failed()) return Fail(xml_.error());
    outcome_.runs = std::move(xml_.runs());
  }
  done_ = true;
}

FileOutcome RunFileReading::Take() { return std::move(outcome_); }

}  // namespace stw
