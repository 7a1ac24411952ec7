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

std::optional<double> ReadDouble(QStringView text) {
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

std::optional<long long> ReadTimestamp(QStringView text) {
  char buffer[64];
  std::size_t length = 0;
  if (!ToAscii(text, buffer, sizeof buffer, length)) return std::nullopt;
  return ParseUtcTimestamp(std::string_view(buffer, length));
}

// The desktop's calendar date at that instant.
CivilDate LocalDate(long long utcMs) {
  QDate date = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC).toLocalTime().date();
  return {date.year(), date.month(), date.day()};
}

QString Shown(QStringView text) {
  QString shown = text.trimmed().left(40).toString();
  return QLatin1Char('"') + shown + QLatin1Char('"');
}

bool Is(QStringView name, const char* expected) { return name == QLatin1StringView(expected); }

// The texts kept are cut once they are surely longer than a comment can be.
constexpr qsizetype kMaxText = static_cast<qsizetype>(kMaxCommentChars) * 2 + 64;

}  // namespace

void XmlRunReader::Fail(const QString& message) {
  if (error_.isEmpty()) error_ = message;
}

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
  } else if (tracks_ == 0) {
    Fail(gpx_ ? QStringLiteral("The GPX file holds no tracks.") : QStringLiteral("The TCX file holds no activities."));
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
    else if (token == QXmlStreamReader::Characters && !open_.empty() && text_.size() < kMaxText) {
      switch (open_.back()) {
        case Node::TrackName: case Node::TrackDesc: case Node::TrackCmt: case Node::PointTime:
        case Node::ActivityId: case Node::ActivityNotes: case Node::LapTime: case Node::LapDistance:
          text_.append(xml_.text().left(kMaxText - text_.size()));
          break;
        default: break;
      }
    }
  }
}

XmlRunReader::Node XmlRunReader::ChildOf(Node parent, QStringView name) {
  switch (parent) {
    case Node::GpxRoot: return Is(name, "trk") ? Node::Track : Node::Ignored;
    case Node::Track:
      return Is(name, "trkseg") ? Node::Segment
             : Is(name, "name") ? Node::TrackName
             : Is(name, "desc") ? Node::TrackDesc
             : Is(name, "cmt")  ? Node::TrackCmt
                                : Node::Ignored;
    case Node::Segment: return Is(name, "trkpt") ? Node::Point : Node::Ignored;
    case Node::Point: return Is(name, "time") ? Node::PointTime : Node::Ignored;
    case Node::TcxRoot: return Is(name, "Activities") ? Node::Activities : Node::Ignored;
    case Node::Activities: return Is(name, "Activity") ? Node::Activity : Node::Ignored;
    case Node::Activity:
      return Is(name, "Id") ? Node::ActivityId
             : Is(name, "Lap") ? Node::Lap
             : Is(name, "Notes") ? Node::ActivityNotes
                                 : Node::Ignored;
    case Node::Lap:
      return Is(name, "TotalTimeSeconds") ? Node::LapTime
             : Is(name, "DistanceMeters") ? Node::LapDistance
                                          : Node::Ignored;
    default: return Node::Ignored;
  }
}

void XmlRunReader::Start() {
  QStringView name = xml_.name();
  Node node;
  if (open_.empty()) {
    if (rootSeen_) return;  // the reader reports a second root as an error
    rootSeen_ = true;
    if (Is(name, "gpx")) {
      node = Node::GpxRoot;
      gpx_ = true;
    } else if (Is(name, "TrainingCenterDatabase")) {
      node = Node::TcxRoot;
    } else {
      Fail(QStringLiteral("This XML file is neither GPX nor TCX: it begins with <%1>.").arg(name.left(40)));
      return;
    }
  } else {
    node = ChildOf(open_.back(), name);
  }
  open_.push_back(node);
  text_.resize(0);  // keeps its buffer for the next element
  switch (node) {
    case Node::Track:
      ++tracks_;
      totals_ = TrackTotals();
      name_.clear();
      desc_.clear();
      cmt_.clear();
      point_ = 0;
      break;
    case Node::Segment: totals_.StartSegment(); break;
    case Node::Point: {
      ++point_;
      pointTime_.reset();
      const QXmlStreamAttributes& attributes = xml_.attributes();
      std::optional<double> lat = ReadDouble(attributes.value(QLatin1StringView("lat")));
      std::optional<double> lon = ReadDouble(attributes.value(QLatin1StringView("lon")));
      hasPosition_ = lat && lon;
      lat_ = lat.value_or(0);
      lon_ = lon.value_or(0);
      break;
    }
    case Node::Activity:
      ++tracks_;
      id_.clear();
      notes_.clear();
      hasId_ = false;
      laps_ = 0;
      seconds_ = meters_ = 0;
      break;
    case Node::Lap:
      ++laps_;
      lapHasTime_ = lapHasDistance_ = false;
      break;
    default: break;
  }
}

void XmlRunReader::End() {
  if (open_.empty()) return;
  Node node = open_.back();
  open_.pop_back();
  switch (node) {
    case Node::TrackName: name_ = text_; break;
    case Node::TrackDesc: desc_ = text_; break;
    case Node::TrackCmt: cmt_ = text_; break;
    case Node::PointTime:
      pointTime_ = ReadTimestamp(text_);
      if (!pointTime_)
        Fail(QStringLiteral("Point %1 of track %2 has the time %3, which is not a date and time.")
                 .arg(point_)
                 .arg(tracks_)
                 .arg(Shown(text_)));
      break;
    case Node::Point: {
      if (!hasPosition_) {
        Fail(QStringLiteral("Point %1 of track %2 has no readable position.").arg(point_).arg(tracks_));
        break;
      }
      TrackTotals::Point added = totals_.Add(lat_, lon_, pointTime_);
      if (added == TrackTotals::Point::BadPosition)
        Fail(QStringLiteral("Point %1 of track %2 has a position off the globe.").arg(point_).arg(tracks_));
      else if (added == TrackTotals::Point::TimeBackwards)
        Fail(QStringLiteral("The times of track %1 run backwards at point %2.").arg(tracks_).arg(point_));
      break;
    }
    case Node::Track: EndTrack(); break;
    case Node::ActivityId:
      id_ = text_;
      hasId_ = true;
      break;
    case Node::ActivityNotes: notes_ = text_; break;
    case Node::LapTime:
    case Node::LapDistance: {
      std::optional<double> value = ReadDouble(text_);
      const char* field = node == Node::LapTime ? "TotalTimeSeconds" : "DistanceMeters";
      if (!value || *value < 0) {
        Fail(QStringLiteral("Lap %1 of activity %2 has the %3 %4, which is not a number of 0 or more.")
                 .arg(laps_)
                 .arg(tracks_)
                 .arg(QLatin1StringView(field), Shown(text_)));
        break;
      }
      (node == Node::LapTime ? seconds_ : meters_) += *value;
      (node == Node::LapTime ? lapHasTime_ : lapHasDistance_) = true;
      break;
    }
    case Node::Lap:
      if (!lapHasTime_ || !lapHasDistance_)
        Fail(QStringLiteral("Lap %1 of activity %2 has no %3.")
                 .arg(laps_)
                 .arg(tracks_)
                 .arg(lapHasTime_ ? QStringLiteral("DistanceMeters") : QStringLiteral("TotalTimeSeconds")));
      break;
    case Node::Activity: EndActivity(); break;
    default: break;
  }
  text_.resize(0);  // keeps its buffer for the next element
}

void XmlRunReader::EndTrack() {
  if (failed()) return;
  const long long points = totals_.points();
  if (points == 0) return Fail(QStringLiteral("Track %1 has no points.").arg(tracks_));
  if (points == 1) return Fail(QStringLiteral("Track %1 has only one point.").arg(tracks_));
  if (totals_.timestamps() == 0) return Fail(QStringLiteral("Track %1 has no timestamps.").arg(tracks_));
  if (totals_.timestamps() == 1) return Fail(QStringLiteral("Track %1 has only one timestamp.").arg(tracks_));
  Recording recording;
  recording.date = LocalDate(totals_.firstMs());
  recording.seconds = static_cast<double>(totals_.lastMs() - totals_.firstMs()) / 1000.0;
  recording.meters = totals_.meters();
  const QString& text = !name_.trimmed().isEmpty() ? name_ : !desc_.trimmed().isEmpty() ? desc_ : cmt_;
  recording.text = text.toStdString();
  AddRun(recording, QStringLiteral("Track %1").arg(tracks_));
}

void XmlRunReader::EndActivity() {
  if (failed()) return;
  if (!hasId_) return Fail(QStringLiteral("Activity %1 has no Id.").arg(tracks_));
  std::optional<long long> start = ReadTimestamp(id_);
  if (!start)
    return Fail(QStringLiteral("The Id %1 of activity %2 is not a date and time.").arg(Shown(id_)).arg(tracks_));
  if (laps_ == 0) return Fail(QStringLiteral("Activity %1 has no laps.").arg(tracks_));
  Recording recording;
  recording.date = LocalDate(*start);
  recording.seconds = seconds_;
  recording.meters = meters_;
  recording.text = notes_.toStdString();
  AddRun(recording, QStringLiteral("Activity %1").arg(tracks_));
}

void XmlRunReader::AddRun(const Recording& recording, const QString& what) {
  if (runs_.size() >= static_cast<std::size_t>(kMaxRuns))
    return Fail(QStringLiteral("The file holds more than %1 runs, more than the run log can keep.").arg(kMaxRuns));
  Converted converted = RunFromRecording(recording);
  if (!converted.found)
    return Fail(QStringLiteral("%1 cannot be logged: %2.").arg(what, QString::fromStdString(converted.error)));
  runs_.push_back(std::move(*converted.found));
}

}  // namespace stw
