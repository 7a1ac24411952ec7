#include "exchange/xmlruns.h"


#include <QDate>
#include <QDateTime>

#include <charconv>
#include <cmath>

namespace stw {

namespace {

// xsd numbers and date-times are ASCII; anything else is not one.
bool ToAscii(QStringView text, char* buffer, std::size_t size, std::size_t& length) {
  while (!text.isEmpty() && text.front().isSpace()) text = text.mid(1);
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  if (static_cast<std::size_t>(text.size()) >= size) return false;
  length = 0;
  for (QChar c : text) {
    if (c.unicode() >= 0x80) return false;
    buffer[length++] = static_cast<char>(c.unicode());
  }
  return true;
}

// The texts kept are cut once they are surely longer than a comment can be.
constexpr qsizetype kMaxText = static_cast<qsizetype>(kMaxCommentChars) * 2 + 64;

}  // namespace

std::optional<double> XmlFormat::ReadDouble(QStringView text) {
  char buffer[64];
  std::size_t length = 0;
  if (!ToAscii(text, buffer, sizeof buffer, length) || length == 0) return std::nullopt;
  const char* begin = buffer;
  if (*begin == '+') ++begin;
  double value = 0;
  auto [end, ec] = std::from_chars(begin, buffer + length, value);
  if (ec != std::errc() || end != buffer + length || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> XmlFormat::ReadTimestamp(QStringView text) {
  char buffer[64];
  std::size_t length = 0;
  if (!ToAscii(text, buffer, sizeof buffer, length)) return std::nullopt;
  return ParseUtcTimestamp(std::string_view(buffer, length));
}

CivilDate XmlFormat::LocalDate(long long utcMs) {
  QDate date = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC).toLocalTime().date();
  return {date.year(), date.month(), date.day()};
}

QString XmlFormat::Shown(QStringView text) {
  QString shown = text.trimmed().left(40).toString();
  return QLatin1Char('"') + shown + QLatin1Char('"');
}

bool XmlFormat::failed() const { return reader_.failed(); }

void XmlFormat::Fail(const QString& message) { reader_.Fail(message); }

void XmlFormat::AddRun(const Recording& recording, const QString& what) {
  std::vector<FoundRun>& runs = reader_.runs_;
  if (runs.size() >= static_cast<std::size_t>(kMaxRuns))
    return Fail(QStringLiteral("The file holds more than %1 runs, more than the run log can keep.").arg(kMaxRuns));
  Converted converted = RunFromRecording(recording);
  if (!converted.found)
    return Fail(QStringLiteral("%1 cannot be logged: %2.").arg(what, QString::fromStdString(converted.error)));
  runs.push_back(std::move(*converted.found));
}

XmlRunReader::XmlRunReader() = default;
XmlRunReader::~XmlRunReader() = default;

void XmlRunReader::Feed(const QByteArray& chunk) {
  if (failed()) return;
  // Whether the bytes begin as XML does (a tag after any mark and blanks) says
  // what an error means, however far the reader had got when it met it.
  for (qsizetype i = 0; i < chunk.size() && !firstByte_; ++i) {
    unsigned char c = static_cast<unsigned char>(chunk[i]);
    if (bomBytes_ < 3 && c == static_cast<unsigned char>("\xEF\xBB\xBF"[bomBytes_])) {
      ++bomBytes_;
      continue;
    }
    bomBytes_ = 3;
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') firstByte_ = static_cast<char>(c);
  }
  xml_.addData(chunk);
  Pull();
}

void XmlRunReader::Finish() {
  if (failed()) return;
  Pull();
  if (failed()) return;
  if (!rootSeen_) {
    Fail(QStringLiteral("The file holds no XML."));
  } else if (!ended_) {
    Fail(QStringLiteral("The file ends before its XML is complete."));
  } else {
    format_->Finish();
  }
}

void XmlRunReader::Pull() {
  while (!failed() && !ended_) {
    QXmlStreamReader::TokenType token = xml_.readNext();
    if (token == QXmlStreamReader::Invalid) {
      // Only the end of the bytes given so far; more may follow.
      if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError) return;
      if (firstByte_ != '<')
        Fail(QStringLiteral("This is not an XML file: %1").arg(xml_.errorString()));
      else
        Fail(QStringLiteral("The XML is broken on line %1: %2").arg(xml_.lineNumber()).arg(xml_.errorString()));
      return;
    }
    if (token == QXmlStreamReader::EndDocument) ended_ = true;
    if (token == QXmlStreamReader::StartElement) Start();
    else if (token == QXmlStreamReader::EndElement) End();
    else if (token == QXmlStreamReader::Characters && !open_.empty() && text_.size() < kMaxText &&
             format_->KeepsText(open_.back()))
      text_.append(xml_.text().left(kMaxText - text_.size()));
  }
}

void XmlRunReader::Start() {
  QStringView name = xml_.name();
  int node;
  if (open_.empty()) {
    if (rootSeen_) return;  // the reader reports a second root as an error
    rootSeen_ = true;
    format_ = FormatOfRoot(name, *this);
    if (!format_) {
      Fail(QStringLiteral("This XML file is neither GPX nor TCX: it begins with <%1>.").arg(name.left(40)));
      return;
    }
    node = XmlFormat::kRoot;
  } else {
    node = format_->Child(open_.back(), name);
  }
  open_.push_back(node);
  text_.resize(0);  // keeps its buffer for the next element
  if (node != XmlFormat::kIgnored) format_->Open(node, xml_);
}

void XmlRunReader::End() {
  if (open_.empty()) return;
  int node = open_.back();
  open_.pop_back();
  if (node != XmlFormat::kIgnored) format_->Close(node, text_);
  text_.resize(0);  // keeps its buffer for the next element
}

}  // namespace stw
